// Reloading changed content files into a running engine's asset database: what a change swaps in, that a broken
// change is refused with its error line and swaps nothing in, that the check wakes nothing, and which data assets
// take their new fields.
#include <gtest/gtest.h>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/registration.h"
#include "platform/content/template.h"
#include "platform/content/type_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "tests/support/content_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::ContentFolder;
using gripling::test::TemporaryDirectory;
using platform::Json;

// Counts the copies of it that woke: a check that wakes nothing leaves the count alone.
class WakeProbe : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<WakeProbe>&) {}
    void Awake() override { ++s_Woken; }
    static inline int s_Woken = 0;
};

const char* const kWall = R"({"name": "Wall", "position": [0, 0, 0],
  "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "WakeProbe"}],
  "children": [{"name": "Visual"}]})";
const char* const kRoom = R"({"name": "Room", "children": [
  {"template": "Wall", "name": "Left", "position": [-3, 0, 0], "overrides": {"Visual": {"active": true}}}]})";
const char* const kHall = R"({"objects": [{"template": "Room"}]})";
const char* const kStone = R"({"type": "Material", "shader": "Unlit", "color": [0.5, 0.5, 0.5, 1]})";

class AssetReloadTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::RegisterType<WakeProbe>("WakeProbe");
        Restart();
    }
    // A new engine on the fixture as it was first written.
    void Restart() {
        StopEngine();
        m_Content.Remove("templates/more/Wall.json");
        m_Content.Write("templates/Wall.json", kWall);
        m_Content.Write("templates/Room.json", kRoom);
        m_Content.Write("scenes/Hall.json", kHall);
        m_Content.Write("data/Stone.json", kStone);
        m_Content.Write("data/Brick.json", kStone);
        StartEngine(m_Folder.Path());
        LoadScene("Hall");
    }

    platform::AssetDatabase& assets() { return platform::AssetDatabase::Current(); }
    platform::ContentReload Reload(const std::vector<std::filesystem::path>& files,
                                   const platform::AssetDatabase::InPlacePolicy& inPlace = {}) {
        return assets().ReloadFiles(files, inPlace);
    }
    // The scene's objects by name, the scratch place of a check included if one were left behind.
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (platform::GameObject* root : engine().ActiveScene().RootObjects()) names.push_back(root->Name());
        return names;
    }

    TemporaryDirectory m_Folder;
    ContentFolder m_Content{m_Folder.Path()};
};

TEST_F(AssetReloadTest, AChangedTemplateReachesEveryHolderAndTheCheckWakesNothing) {
    const auto held = assets().LoadTemplate("Wall");  // as a level list's entry holds its template
    const int woken = WakeProbe::s_Woken;
    const auto roots = RootNames();

    const auto reload = Reload({m_Content.Write("templates/Wall.json", R"({"name": "Wall", "position": [0, 2, 0],
      "components": [{"type": "BoxCollider", "size": [4, 1, 1]}, {"type": "WakeProbe"}], "children": [{"name": "Visual"}]})")});

    ASSERT_TRUE(reload.accepted) << reload.error;
    EXPECT_EQ(reload.reloaded, std::vector<std::string>{"templates/Wall.json"});
    EXPECT_TRUE(reload.keptRunning.empty());
    EXPECT_EQ(WakeProbe::s_Woken, woken) << "the check built the change where nothing wakes";
    EXPECT_EQ(RootNames(), roots) << "the check leaves nothing behind";
    EXPECT_EQ(held->Description()["position"], Json::parse("[0, 2, 0]"));
    EXPECT_FLOAT_EQ(platform::Instantiate(*held).transform().localPosition().y, 2.0f);
    // The scene built again uses it inside the room (the room's own placement of the wall still wins).
    engine().LoadSceneNow("Hall");
    auto collider = engine().FindObjectOfType<platform::BoxCollider>();
    ASSERT_TRUE(collider);
    EXPECT_FLOAT_EQ(collider->size().x, 4.0f);
    EXPECT_FLOAT_EQ(collider->transform().localPosition().x, -3.0f);
    EXPECT_GT(WakeProbe::s_Woken, woken);
}

TEST_F(AssetReloadTest, ABrokenChangeIsRefusedWithItsErrorLineAndSwapsNothingIn) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> errorParts;  // the file, the JSON path and what was expected
    };
    const Case cases[] = {
        {"templates/Wall.json", R"({"name": "Wall",)", {"templates/Wall.json: not valid JSON"}},
        {"templates/Wall.json", R"({"name": "Wall", "position": "up"})", {"templates/Wall.json: position: expected [x, y, z]"}},
        {"templates/Wall.json", R"({"name": "Wall", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})",
         {"templates/Wall.json: components[0].sise: BoxCollider has no field \"sise\"; did you mean \"size\"?"}},
        // The wall loads on its own, but the room that overrides its child no longer does: the room is named.
        {"templates/Wall.json", R"({"name": "Wall", "children": [{"name": "Look"}]})",
         {"templates/Room.json: children[0].overrides", "no child at \"Visual\""}},
        {"templates/Room.json", R"({"name": "Room", "children": [{"template": "Wal"}]})",
         {"templates/Room.json: children[0].template: there is no template \"Wal\"; did you mean \"Wall\"?"}},
        {"templates/more/Wall.json", R"({"name": "Wall"})", {"templates/more/Wall.json", "already used by templates/Wall.json"}},
        {"scenes/Hall.json", R"({"objects": [{"components": [{"type": "BoxColider"}]}]})",
         {"scenes/Hall.json: objects[0].components[0].type: \"BoxColider\" is not a component type"}},
        {"data/Stone.json", R"({"type": "Material", "colour": [1, 0, 0, 1]})",
         {"data/Stone.json: colour: Material has no field \"colour\"; did you mean \"color\"?"}},
        {"data/Stone.json", R"({"type": "Materail"})", {"data/Stone.json: type: \"Materail\" is not a data asset type"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.text);
        Restart();
        const auto stone = assets().Load<platform::Material>("Stone");
        const auto wall = assets().LoadTemplate("Wall");
        const auto room = assets().LoadTemplate("Room");
        const Json hall = assets().SceneJson("Hall");
        const int woken = WakeProbe::s_Woken;
        const auto roots = RootNames();

        const auto reload = Reload({m_Content.Write(c.file, c.text)});

        EXPECT_FALSE(reload.accepted);
        for (const auto& part : c.errorParts) EXPECT_NE(reload.error.find(part), std::string::npos) << reload.error;
        EXPECT_EQ(reload.error.find('\n'), std::string::npos) << "one line";
        EXPECT_TRUE(reload.reloaded.empty());
        EXPECT_EQ(wall->Description(), Json::parse(kWall));
        EXPECT_EQ(room->Description(), Json::parse(kRoom));
        EXPECT_EQ(assets().SceneJson("Hall"), hall);
        EXPECT_FLOAT_EQ(stone->color().r, 0.5f);
        EXPECT_EQ(WakeProbe::s_Woken, woken);
        EXPECT_EQ(RootNames(), roots);
        // The scene still loads as it did: nothing half-made was left in the database.
        engine().LoadSceneNow("Hall");
        EXPECT_TRUE(engine().FindObjectOfType<platform::BoxCollider>());
    }
}

TEST_F(AssetReloadTest, FilesChangedTogetherAreCheckedTogether) {
    // The wall's child is renamed and the room follows in the same save; a new template joins the index.
    const auto reload = Reload({
        m_Content.Write("templates/Wall.json", R"({"name": "Wall", "children": [{"name": "Look"}]})"),
        m_Content.Write("templates/Room.json", R"({"name": "Room", "children": [
          {"template": "Wall", "overrides": {"Look": {"active": false}}}, {"template": "Pillar"}]})"),
        m_Content.Write("templates/Pillar.json", R"({"name": "Pillar"})"),
    });
    ASSERT_TRUE(reload.accepted) << reload.error;
    EXPECT_EQ(reload.reloaded,
              (std::vector<std::string>{"templates/Wall.json", "templates/Room.json", "templates/Pillar.json"}));
    EXPECT_TRUE(assets().HasTemplate("Pillar"));
    engine().LoadSceneNow("Hall");
    EXPECT_TRUE(engine().ActiveScene().RootObjects().front()->transform().Find("Pillar"));
}

TEST_F(AssetReloadTest, ASaveThatChangesNothingReloadsNothing) {
    assets().Load<platform::Material>("Stone");
    const auto reload = Reload({m_Content.Write("templates/Wall.json", kWall), m_Content.Write("scenes/Hall.json", kHall),
                                m_Content.Write("data/Stone.json", kStone)},
                               [](const platform::Object&) { return true; });
    EXPECT_TRUE(reload.accepted);
    EXPECT_TRUE(reload.reloaded.empty());
    EXPECT_TRUE(reload.keptRunning.empty());
}

TEST_F(AssetReloadTest, ALoadedDataAssetTakesItsNewFieldsOnlyWhenThePolicyLetsIt) {
    struct Case {
        const char* what;
        bool load;      // loaded before the change
        bool inPlace;   // the policy's answer
        float red;      // the live asset's red afterwards
        bool reloaded, kept;
    };
    const Case cases[] = {
        {"pure content takes the new fields in place", true, true, 1.0f, true, false},
        {"live state keeps what it loaded", true, false, 0.5f, false, true},
        {"not loaded yet: reads the new file when first used", false, false, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        platform::Ref<platform::Material> before;
        if (c.load) before = assets().Load<platform::Material>("Stone");
        // The shader is left out: a fresh load of this file would have the default one.
        const auto reload = Reload({m_Content.Write("data/Stone.json", R"({"type": "Material", "color": [1, 0, 0, 1]})")},
                                   [&](const platform::Object&) { return c.inPlace; });
        ASSERT_TRUE(reload.accepted) << reload.error;
        EXPECT_EQ(!reload.reloaded.empty(), c.reloaded);
        EXPECT_EQ(!reload.keptRunning.empty(), c.kept);
        const auto after = assets().Load<platform::Material>("Stone");
        if (c.load) {
            EXPECT_EQ(after.Get(), before.Get()) << "every holder keeps the same asset";
        }
        EXPECT_FLOAT_EQ(after->color().r, c.red);
        EXPECT_EQ(after->shader(), c.red == 1.0f ? platform::MaterialShader::Lit : platform::MaterialShader::Unlit);
    }
}

}  // namespace
