// Hot reload through the engine: a scene running on a content folder that the test edits as a designer would,
// the watcher polled between frames. A change that loads restarts the scene with it; a broken one leaves the
// running scene alone and shows its error line over the top of the screen until a change loads again.
#include <gtest/gtest.h>

#include "platform/content/asset_database.h"
#include "platform/content/registration.h"
#include "platform/content/type_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/content_hot_reload.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "tests/support/content_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

// Hands over to another scene as the game's loading scene does (a background load from Start).
class TestHandover : public platform::Component {
public:
    // The "scene" key in the component's JSON fills this member, which is how Start.json below
    // names the room to load.
    static void Reflect(platform::TypeBuilder<TestHandover>& type) { type.Field("scene", &TestHandover::scene); }
    // The load runs in the background, so the new scene is not there yet when Start returns; a
    // test that goes through this component has to step some frames before it looks.
    void Start() override { platform::Engine::Current().LoadSceneAsync(scene); }
    std::string scene;
};

using gripling::test::ContentFolder;
using gripling::test::TemporaryDirectory;

// The position is pasted in as raw JSON, without quotes. "[2, 0, 0]" makes a sound file, "[2, 0"
// one that does not parse, and "\"left\"" one that parses but holds a string where a list belongs.
std::string Level(const std::string& wallPosition) {
    return R"({"name": "TestLevel", "children": [{"template": "Wall", "name": "Wall", "position": )" + wallPosition +
           "}]}";
}
// The wall names the asset Stone for its material, so data/Stone.json is in use by the running
// room and an edit of it concerns the scene.
const char* const kWall = R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
  {"type": "MeshRenderer", "mesh": "Cube", "material": {"asset": "Stone"}}]})";
const char* const kStone = R"({"type": "Material", "color": [0.5, 0.5, 0.5, 1]})";

class ContentHotReloadTest : public gripling::test::EngineTest {
protected:
    // The order matters: the type is registered and the files are written before the engine starts
    // on the folder and loads the room. The room is loaded directly here; Start.json is used only
    // by the test of a level that failed to load.
    void SetUp() override {
        EngineTest::SetUp();
        platform::RegisterType<TestHandover>("TestHandover");
        m_Content.Write("scenes/Start.json", R"({"objects": [{"components": [{"type": "TestHandover", "scene": "Room"}]}]})");
        m_Content.Write("scenes/Room.json", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"template": "TestLevel"}]})");
        m_Content.Write("templates/levels/TestLevel.json", Level("[2, 0, 0]"));
        m_Content.Write("templates/Wall.json", kWall);
        m_Content.Write("data/Stone.json", kStone);
        StartEngine(m_Folder.Path());
        LoadScene("Room");
        Step(2);
    }

    // Each call replaces the watcher of the call before, so a reference returned earlier must not
    // be used after the next call or after m_Reload is reset.
    platform::ContentHotReload& Watch(platform::ContentHotReload::Options options = {}) {
        m_Reload = std::make_unique<platform::ContentHotReload>(engine(), std::move(options));
        return *m_Reload;
    }
    // Looks the collider up anew on each call, because a restart destroys the one found before.
    // The wall template has the only BoxCollider in these scenes, so whichever is found is the
    // wall.
    platform::Ref<platform::BoxCollider> Wall() { return engine().FindObjectOfType<platform::BoxCollider>(); }

    // Pixels of the top band of the last frame: the overlay's red, and white text on it.
    struct Band {
        int red = 0, white = 0;
    };
    // Counts pixels, not lines of text, over the first 24 rows and the full width of the last
    // frame drawn. Frames must therefore be stepped before the call for a change to show.
    Band TopBand() {
        const auto image = platform::CaptureScreenshot();
        Band band;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto pixel = image.At(x, y);
                // The limits are loose so that blended shades still count. No pixel counts twice:
                // red needs green and blue below 60, white needs them above 200.
                if (pixel.r > 120 && pixel.g < 60 && pixel.b < 60) ++band.red;
                if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) ++band.white;
            }
        return band;
    }

    TemporaryDirectory m_Folder;
    // Built from the path of m_Folder, which therefore has to be declared first.
    ContentFolder m_Content{m_Folder.Path()};
    std::unique_ptr<platform::ContentHotReload> m_Reload;
};

TEST_F(ContentHotReloadTest, AMovedWallRestartsTheLevelWithTheWallWhereTheFileNowPutsIt) {
    auto& reload = Watch();
    reload.Poll();
    // Held across the restart on purpose: the reference tests true while its object lives and
    // false once the level it belonged to is gone.
    const auto before = Wall();
    ASSERT_TRUE(before);
    EXPECT_EQ(reload.Restarts(), 0) << "nothing changed yet";

    m_Content.Write("templates/levels/TestLevel.json", Level("[-3, 1, 0]"));
    reload.Poll();
    Step(1);

    EXPECT_EQ(reload.Restarts(), 1);
    EXPECT_FALSE(before) << "the level was made again";
    ASSERT_TRUE(Wall());
    EXPECT_FLOAT_EQ(Wall()->transform().position().x, -3.0f);
    EXPECT_FLOAT_EQ(Wall()->transform().position().y, 1.0f);
    EXPECT_EQ(reload.Message(), "");
}

TEST_F(ContentHotReloadTest, ABrokenEditKeepsTheLevelRunningAndShowsItsErrorLineUntilTheFix) {
    auto& reload = Watch();
    const auto running = Wall();
    EXPECT_EQ(TopBand().red, 0) << "no line while all is well";

    // This is valid JSON, so it fails only when the position is read, and the error can name the
    // place inside the file, children[0].position.
    m_Content.Write("templates/levels/TestLevel.json", Level(R"("left")"));
    reload.Poll();
    // Many frames later the error must still be on screen and the wall still at x = 2, where the
    // old file put it.
    Step(30);

    EXPECT_EQ(reload.Restarts(), 0);
    ASSERT_TRUE(running) << "the running level goes on";
    EXPECT_FLOAT_EQ(running->transform().position().x, 2.0f);
    EXPECT_TRUE(reload.MessageIsError());
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with this text; what the loader adds after it is left open.
    EXPECT_EQ(reload.Message().rfind("templates/levels/TestLevel.json: children[0].position: expected [x, y, z]", 0), 0u)
        << "the loader's line as it stands: " << reload.Message();
    const Band broken = TopBand();
    // A band 540 wide and 24 high has 12960 pixels; half of them, 6480, is asked for, since the
    // text covers part of the red.
    EXPECT_GT(broken.red, 540 * 24 / 2) << "the line's red band across the top";
    EXPECT_GT(broken.white, 20) << "and its text";

    m_Content.Write("templates/levels/TestLevel.json", Level("[5, 0, 0]"));
    reload.Poll();
    Step(1);

    EXPECT_EQ(reload.Restarts(), 1);
    ASSERT_TRUE(Wall());
    EXPECT_FLOAT_EQ(Wall()->transform().position().x, 5.0f);
    EXPECT_EQ(reload.Message(), "");
    EXPECT_EQ(TopBand().red, 0) << "the line goes with the fix";
}

TEST_F(ContentHotReloadTest, ALevelThatFailedToLoadComesBackWithTheFix) {
    // The game hands over from its loading scene; the level's file is broken by then.
    StopEngine();
    // Written while no engine runs, so the broken file is what the first load meets and not a
    // change made under the watcher.
    m_Content.Write("templates/levels/TestLevel.json", Level("[2, 0"));
    StartEngine(m_Folder.Path());
    LoadScene("Start");
    // The watcher is in place before the frames in which the handover fails. No file changes
    // between here and the first Poll, so the error that Poll shows comes from the failed load
    // itself.
    auto& reload = Watch();
    Step(3);
    ASSERT_EQ(engine().ActiveScene().name(), "Empty") << "the room failed to load";
    reload.Poll();
    EXPECT_TRUE(reload.MessageIsError());
    EXPECT_NE(reload.Message().find("templates/levels/TestLevel.json: not valid JSON"), std::string::npos)
        << "the lost scene's error is on screen: " << reload.Message();

    m_Content.Write("templates/levels/TestLevel.json", Level("[2, 0, 0]"));
    reload.Poll();
    // The restart goes back to the Start scene, whose component loads the room in the background
    // again, hence several frames and not one.
    Step(3);
    EXPECT_EQ(reload.Restarts(), 1);
    EXPECT_EQ(engine().ActiveScene().name(), "Room") << "the handover ran again";
    ASSERT_TRUE(Wall());
    EXPECT_FLOAT_EQ(Wall()->transform().position().x, 2.0f);
    EXPECT_EQ(reload.Message(), "");
}

TEST_F(ContentHotReloadTest, TheFilesARefusedChangeHeldBackApplyWithTheFix) {
    auto& reload = Watch();
    // Two edits meet in one poll: a sound one, width 1 to 3, and a broken one. The refusal covers
    // both, so the width stays 1.
    m_Content.Write("templates/Wall.json", R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [3, 1, 1]}]})");
    m_Content.Write("templates/levels/TestLevel.json", Level("[2, 0"));
    reload.Poll();
    EXPECT_EQ(reload.Restarts(), 0);
    EXPECT_FLOAT_EQ(Wall()->size().x, 1.0f) << "nothing of a refused change is used";

    // Only the level file is written this time, yet the wall must come out 3 wide: the edit held
    // back earlier is still owed.
    m_Content.Write("templates/levels/TestLevel.json", Level("[2, 0, 0]"));
    reload.Poll();
    Step(1);
    EXPECT_EQ(reload.Restarts(), 1);
    EXPECT_FLOAT_EQ(Wall()->size().x, 3.0f);
}

TEST_F(ContentHotReloadTest, AChangedDataAssetIsReadInPlaceOrKeepsRunningWithANote) {
    struct Case {
        const char* what;
        std::function<bool(const platform::Object&)> inPlace;  // empty: the default, materials
        int restarts;
        float red;
        bool note;
    };
    // Both cases make the same edit, red 0.5 to 1. In the first the asset is read again and the
    // level restarts once; in the second the predicate refuses every object, so red stays 0.5,
    // nothing restarts, and the message names the file and the next start.
    const Case cases[] = {
        {"a material takes its new colour and the level restarts", {}, 1, 1.0f, false},
        {"live data keeps what it loaded, and the screen says so", [](const platform::Object&) { return false; }, 0,
         0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the grey back before the engine starts, or the second case would begin with the red
        // the first one wrote.
        m_Content.Write("data/Stone.json", kStone);
        StopEngine();
        StartEngine(m_Folder.Path());
        LoadScene("Room");
        auto& reload = Watch({c.inPlace});
        m_Content.Write("data/Stone.json", R"({"type": "Material", "color": [1, 0, 0, 1]})");
        reload.Poll();
        EXPECT_EQ(reload.Restarts(), c.restarts);
        EXPECT_FLOAT_EQ(platform::AssetDatabase::Current().Load<platform::Material>("Stone")->color().r, c.red);
        EXPECT_FALSE(reload.MessageIsError());
        // Comparing with c.note checks both ways: the text must be there when a note is expected
        // and absent when it is not.
        EXPECT_EQ(reload.Message().find("data/Stone.json") != std::string::npos, c.note) << reload.Message();
        EXPECT_EQ(reload.Message().find("next start") != std::string::npos, c.note);
        // The watcher was built on this engine, so it goes before the next round stops it.
        m_Reload.reset();
    }
}

TEST_F(ContentHotReloadTest, PollWhenDueLooksAtTheFilesOnlyOnceThePeriodHasPassed) {
    // An hour cannot pass within the test, so the edit that follows stays unread.
    auto& waiting = Watch({{}, std::chrono::hours(1)});
    m_Content.Write("templates/levels/TestLevel.json", Level("[4, 0, 0]"));
    waiting.PollWhenDue();
    EXPECT_EQ(waiting.Restarts(), 0);
    // A period of zero is due at once. This call destroys the first watcher, so `waiting` is dead
    // from here on; the edit to x = 6 comes after the new one is made, so it has a change to find.
    auto& eager = Watch({{}, std::chrono::milliseconds(0)});
    m_Content.Write("templates/levels/TestLevel.json", Level("[6, 0, 0]"));
    eager.PollWhenDue();
    EXPECT_EQ(eager.Restarts(), 1);
    EXPECT_FLOAT_EQ(Wall()->transform().position().x, 6.0f);
}

}  // namespace
