// Environment looks with the game's four looks: every scene load draws one of the list and lays its sky, fog
// colour and wall colour over the scene's own settings; a list of one is used every time; an empty list is
// reported and leaves the scene's own look.
#include <gtest/gtest.h>

#include <set>

#include "level_objects/environment/environment_visualization_changer.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/render/render_settings.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;

class LooksTest : public LevelObjectsTest {
protected:
    const EnvironmentVisualizationSettings* Drawn() { return Component<EnvironmentVisualizationChanger>("Changer").Current().Get(); }
    platform::Material& Wall() { return *platform::AssetDatabase::Current().Load<platform::Material>("EnvironmentWall"); }
    // The scene shows the look: its sky, its fog and its walls.
    ::testing::AssertionResult Shows(const EnvironmentVisualizationSettings& look) {
        if (platform::RenderSettings::skybox().Get() != look.SkyBox().Get())
            return ::testing::AssertionFailure() << "another sky";
        if (platform::RenderSettings::fogColor() != look.ColorFog()) return ::testing::AssertionFailure() << "another fog";
        if (Wall().color() != look.ColorWall()) return ::testing::AssertionFailure() << "other walls";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(LooksTest, EveryLoadDrawsOneLookOfTheList) {
    const std::set<std::string> listed = {"EnvironmentDawn", "EnvironmentDusk", "EnvironmentNightCave",
                                          "EnvironmentMintGarden"};
    Open("Looks");
    std::set<std::string> seen;
    int changes = 0;
    std::string last;
    for (int load = 0; load < 40; ++load) {
        if (load > 0) Reload("Looks");
        Step();
        const EnvironmentVisualizationSettings* look = Drawn();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(listed.count(look->Name())) << look->Name();
        EXPECT_TRUE(Shows(*look)) << "load " << load << ", " << look->Name();
        changes += load > 0 && look->Name() != last;
        last = look->Name();
        seen.insert(last);
    }
    EXPECT_EQ(seen, listed) << "every look comes up in 40 loads";
    EXPECT_GT(changes, 10) << "loads draw independently";
}

TEST_F(LooksTest, AListOfOneLookIsUsedByEveryLoad) {
    Open("OneLook");
    for (int load = 0; load < 5; ++load) {
        if (load > 0) Reload("OneLook");
        Step();
        ASSERT_NE(Drawn(), nullptr);
        EXPECT_EQ(Drawn()->Name(), "EnvironmentDusk");
        EXPECT_TRUE(Shows(*Drawn()));
    }
}

TEST_F(LooksTest, AnEmptyListIsReportedAndTheSceneKeepsItsOwnLook) {
    platform::log::Capture log;
    Open("NoLooks");
    Step();
    EXPECT_EQ(Drawn(), nullptr);
    EXPECT_TRUE(log.Contains("_skyBoxs is empty"));
    EXPECT_EQ(platform::RenderSettings::fogColor(), platform::Color(1, 0, 0, 1));
    EXPECT_EQ(platform::RenderSettings::skybox()->Name(), "ShowcaseSky");
}

}  // namespace
