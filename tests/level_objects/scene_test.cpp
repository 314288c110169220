// The LevelObjects scene as a player tries it, tap by tap from where the creature lands: the key eaten opens the
// door and the creature passes it; the coins and the loot box pay into the wallet on screen; the crumbling wall
// and box burst; the spikes kill; the tutorial's route takes the lift up and presses the shuttle's button, the
// buoy kept off the shuttle; every load draws one of the scene's looks for its walls.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "character/character_destroyer.h"
#include "economy/total_coins_count_text.h"
#include "framework/di/di_container.h"
#include "level_objects/crumbling_object.h"
#include "level_objects/door.h"
#include "level_objects/environment/environment_visualization_changer.h"
#include "level_objects/key.h"
#include "level_objects/platforms/platform.h"
#include "level_objects/platforms/platform_button.h"
#include "level_objects/tutorial/start_game_tutorial.h"
#include "levels/run_outcome.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/transform.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using Main::Control::Platform;
using Main::Control::PlatformButton;
using platform::Vector3;

class LevelObjectsSceneTest : public LevelObjectsTest {
protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        Start();
    }
    void Start(std::uint64_t seed = 1) {
        if (HasEngine()) StopEngine();
        StartEngine(GameContentPath(), seed);
        m_Pointer = &platform::UseScriptedPointer();
        LoadScene("LevelObjects");
        Step(60);  // dropped in: lands on the floor
    }
    Main::Control::Door& door() { return *engine().FindObjectOfType<Main::Control::Door>(); }
    Main::Control::Tutorial::StartGameTutorial& tutorial() {
        return *engine().FindObjectOfType<Main::Control::Tutorial::StartGameTutorial>();
    }
    Vector3 At(const std::string& name) { return Named(name).transform().position(); }
    Vector3 CapOf(const std::string& button, const std::string& path) {
        return Named(button).transform().Find(path)->position();
    }
    // Where the body and the limbs are.
    std::array<Vector3, 5> Pose() {
        return {mover().Position(), leg(0).Position(), leg(1).Position(), leg(2).Position(), leg(3).Position()};
    }
    // Taps `point` and lets the move play out: frames until the body and the limbs have stood still for a
    // sixth of a second (at most 10 s).
    void TapAndWait(const Vector3& point) {
        Tap(point);
        std::array<Vector3, 5> last = Pose();
        int still = 0;
        StepUntil([&] {
            const std::array<Vector3, 5> now = Pose();
            bool resting = true;
            for (std::size_t part = 0; part < now.size(); ++part)
                resting = resting && glm::distance(now[part], last[part]) < 1e-3f;
            last = now;
            still = resting ? still + 1 : 0;
            return still == 10;
        }, 600);
    }
};

TEST_F(LevelObjectsSceneTest, ATapOnTheKeyOpensTheDoorAndATapOnTheDoorPassesIt) {
    int crossed = 0;
    door().PlayerCrossedDoor.Subscribe([&] { ++crossed; });
    ASSERT_FALSE(door().IsOpen());
    TapAndWait(At("Key"));
    EXPECT_TRUE(door().IsOpen());
    EXPECT_FALSE(engine().FindObjectOfType<Key>()) << "eaten";
    TapAndWait(door().transform().position());
    EXPECT_EQ(crossed, 1);
    StepSeconds(2);
    EXPECT_EQ(crossed, 1) << "reported once";
    EXPECT_EQ(m_Failed.count, 0);
}

TEST_F(LevelObjectsSceneTest, TheCoinsAndTheLootBoxPayIntoTheWalletShownOnScreen) {
    auto label = engine().FindObjectOfType<Main::UI::Coin::TotalCoinsCountText>();
    ASSERT_TRUE(label);
    auto text = label->GetComponent<platform::Text>();
    EXPECT_EQ(text->text(), "0");
    TapAndWait(At("Money"));
    EXPECT_EQ(coins().totalCoins(), 5);
    EXPECT_EQ(text->text(), "5");
    TapAndWait(At("LootBox"));
    EXPECT_FALSE(FindObjectNamed("LootBox")) << "broken";
    EXPECT_GE(coins().totalCoins(), 5 + 3) << "the box pays 3 to 7";
    EXPECT_LE(coins().totalCoins(), 5 + 7);
    EXPECT_EQ(text->text(), std::to_string(coins().totalCoins())) << "counted up to the balance";
    EXPECT_EQ(m_Failed.count, 0);
}

TEST_F(LevelObjectsSceneTest, ATapOnTheCrumblingWallOrTheCrumblingBoxBurstsIt) {
    for (const char* name : {"CrumblingWall", "CrumblingBox"}) {
        SCOPED_TRACE(name);
        Start();
        CrumblingObject& crumbling = Component<CrumblingObject>(name);
        TapAndWait(crumbling.transform().position());
        EXPECT_TRUE(crumbling.IsBurst());
        StepSeconds(CrumblingObject::kShrinkSeconds + 1);
        for (platform::Transform* piece : crumbling.transform().children())
            EXPECT_FALSE(piece->gameObject().activeSelf()) << piece->gameObject().Name() << " shrunk away";
        EXPECT_EQ(m_Failed.count, 0);
    }
}

TEST_F(LevelObjectsSceneTest, ALimbOnTheSpikesKillsTheCreatureOnce) {
    // From the floor the button's shelf stands in every limb's own way to the spikes, so the hand is carried
    // there as the mover carries it.
    HoldLimbAt(1, At("Spikes") + Vector3(-0.6f, 0, 0));
    StepSeconds(1);
    EXPECT_EQ(m_Failed.count, 1);
    EXPECT_FALSE(root().GetComponent<Main::Control::CharacterDestroyer>()->IsLive());
}

TEST_F(LevelObjectsSceneTest, OnItsOwnTheSceneRecordsASpikeDeathAsALossWithOneWarningAndNoError) {
    Engine::DI::DIContainer::ResetSingleton<Engine::IMakeFailed>();  // as the game runs it: no recorder
    Start();
    platform::log::Capture capture;
    HoldLimbAt(1, At("Spikes") + Vector3(-0.6f, 0, 0));
    StepSeconds(1);
    EXPECT_EQ(Main::Levels::RunOutcome::Current().outcome(), Main::Levels::RunOutcome::Lost);
    int warnings = 0;
    for (const auto& line : capture.Lines()) {
        EXPECT_NE(line.level, platform::log::Level::Error) << line.text;
        warnings += line.level == platform::log::Level::Warning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << testing::PrintToString(capture.Texts());
}

TEST_F(LevelObjectsSceneTest, TheTutorialsRouteTakesTheLiftUpThenPressesTheShuttlesButtonWithTheBuoyKeptOff) {
    auto& lift = Component<Platform>("Lift");
    ASSERT_EQ(tutorial().Index(), 0) << "the marker waits at the lift's button";

    // The lift's button: the limb that pressed it rides the lift to its top, the body hanging from it.
    const Vector3 liftStart = lift.transform().position();
    const float bodyStart = mover().Position().y;
    Tap(CapOf("Lift", "Button/Cap"));
    ASSERT_GT(StepUntil([&] { return lift.IsCarrying(); }, 60), 0) << "the lift set off with the limb that pressed";
    const Main::Control::Leg* rider = lift.RememberedLeg().Get();
    const Vector3 grip = rider->Position() - lift.transform().position();
    EXPECT_EQ(tutorial().Index(), 1) << "the press touched the marker: on to the shuttle's button";
    ASSERT_GT(StepUntil([&] { return !lift.IsMoving(); }, 600), 0);
    EXPECT_EQ(lift.transform().position(), liftStart + Vector3(0, 8, 0)) << "the scene's move point";
    EXPECT_NEAR(glm::distance(rider->Position(), lift.transform().position() + grip), 0.0f, 1e-3f);
    StepSeconds(1);
    EXPECT_GT(mover().Position().y, bodyStart + 4) << "the body came up with the lift";

    // From the top, the shuttle's button on its shelf: the shuttle goes up and down for good, and the buoy
    // beside its path is pushed off as it comes near and never drawn back.
    auto& shuttle = Component<Platform>("Shuttle");
    const Vector3 shuttleStart = shuttle.transform().position();
    const Vector3 buoyStart = At("Buoy");
    TapAndWait(CapOf("Shuttle Button", "Cap"));
    EXPECT_TRUE(Component<PlatformButton>("Shuttle Button").IsPressed());
    EXPECT_EQ(tutorial().Index(), 2) << "on to the door";
    float farthest = 0;
    float buoyFromPath = std::abs(buoyStart.x - shuttleStart.x);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        farthest = std::max(farthest, glm::distance(shuttle.transform().position(), shuttleStart));
        const float fromPath = std::abs(At("Buoy").x - shuttleStart.x);
        EXPECT_GE(fromPath, buoyFromPath - 1e-4f) << "frame " << frame << ": drawn back toward the shuttle";
        buoyFromPath = fromPath;
    }
    EXPECT_TRUE(shuttle.IsMoving()) << "2.5 s each way, without end";
    EXPECT_NEAR(farthest, 4.0f, 1e-3f) << "to its move point and no farther";
    EXPECT_GT(glm::distance(At("Buoy"), buoyStart), 0.5f) << "pushed off";
    EXPECT_EQ(m_Failed.count, 0);
}

TEST_F(LevelObjectsSceneTest, EveryLoadDrawsOneOfTheFourLooksForTheWalls) {
    const std::set<std::string> listed = {"EnvironmentDawn", "EnvironmentDusk", "EnvironmentNightCave",
                                          "EnvironmentMintGarden"};
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Start(seed);
        const EnvironmentVisualizationSettings* look =
            engine().FindObjectOfType<EnvironmentVisualizationChanger>()->Current().Get();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(listed.count(look->Name())) << look->Name();
        seen.insert(look->Name());
        for (const char* wall : {"Floor", "Left Wall", "Ceiling Right", "Shelf"})
            EXPECT_EQ(Named(wall).GetComponent<platform::MeshRenderer>()->material()->color(), look->ColorWall()) << wall;
    }
    EXPECT_GT(seen.size(), 1u) << "not the same look every time";
}

}  // namespace
