// The level number and the level strip through the engine: the play panel writes the level with two digits at
// least; the menu's strip shows the group of five levels holding the player's level, passed and current marks,
// and a fill up to the current mark; it is built once; the menu cannot be shown without levels data.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/level_info_ui.h"
#include "screens/levels_progress.h"
#include "screens/panel_menu.h"
#include "tests/screens/screens_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::FindNamed;

class LevelDisplayTest : public gripling::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartEngine(FixturePath("fixture"));
    }
    platform::Ref<Main::UI::LevelsProgress> Strip() { return engine().FindObjectOfType<Main::UI::LevelsProgress>(); }
};

TEST_F(LevelDisplayTest, ThePlayPanelShowsTheLevelWithTwoDigitsAtLeast) {
    const std::pair<int, const char*> cases[] = {{1, "LEVEL 01"}, {7, "LEVEL 07"}, {9, "LEVEL 09"},
                                                 {10, "LEVEL 10"}, {12, "LEVEL 12"}, {123, "LEVEL 123"}};
    for (const auto& [level, text] : cases) {
        SCOPED_TRACE(level);
        LoadFlowOnLevel(level);
        EXPECT_EQ(FindNamed("Level")->GetComponent<platform::Text>()->text(), text);
    }
}

TEST_F(LevelDisplayTest, TheStripShowsTheGroupOfTheCurrentLevelWithPassedAndCurrentMarksAndItsFill) {
    struct Case {
        int level;
        std::vector<std::string> numbers;
        std::vector<bool> passed;
        std::vector<bool> current;
        float fill;
    };
    // Five marks a strip; the fill reaches the current mark's share of the strip plus a tenth.
    const Case cases[] = {
        {1, {"1", "2", "3", "4", "5"}, {false, false, false, false, false}, {true, false, false, false, false}, 0.1f},
        {5, {"1", "2", "3", "4", "5"}, {true, true, true, true, false}, {false, false, false, false, true}, 0.9f},
        {6, {"6", "7", "8", "9", "10"}, {false, false, false, false, false}, {true, false, false, false, false}, 0.1f},
        {13, {"11", "12", "13", "14", "15"}, {true, true, false, false, false}, {false, false, true, false, false},
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LoadFlowOnLevel(c.level);
        auto strip = Strip();
        ASSERT_TRUE(strip->isInited());
        const auto& marks = strip->marks();
        ASSERT_EQ(marks.size(), 5u);
        platform::Transform& contents = FindNamed("Marks")->transform();
        for (std::size_t i = 0; i < marks.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(&marks[i]->transform().parent()->gameObject(), &contents.gameObject()) << "made under the contents";
            EXPECT_EQ(marks[i]->levelText->text(), c.numbers[i]);
            EXPECT_EQ(marks[i]->previousObject->activeSelf(), c.passed[i]);
            EXPECT_EQ(marks[i]->currentObject->activeSelf(), c.current[i]);
        }
        EXPECT_NEAR(FindNamed("Fill")->GetComponent<platform::Image>()->fillAmount(), c.fill, 1e-6f);
    }
}

TEST_F(LevelDisplayTest, TheStripIsBuiltOnceHowOftenTheMenuIsShown) {
    LoadFlowOnLevel(3);
    auto menu = engine().FindObjectOfType<Main::UI::PanelMenu>();
    auto strip = Strip();
    platform::AssetDatabase::Current().Load<gripling::test::TestLevelsData>("TestLevels")->level = 9;
    menu->Hide();
    menu->Show();
    menu->Show();
    Step();
    EXPECT_EQ(FindNamed("Marks")->transform().childCount(), 5);
    EXPECT_EQ(strip->marks()[0]->levelText->text(), "1") << "still the strip of level 3";
    EXPECT_NEAR(FindNamed("Fill")->GetComponent<platform::Image>()->fillAmount(), 0.5f, 1e-6f);
}

TEST_F(LevelDisplayTest, TheMenuWithoutLevelsDataIsANullReferenceErrorAndBuildsNothing) {
    LoadScene("NoLevels");
    auto menu = engine().FindObjectOfType<Main::UI::PanelMenu>();
    EXPECT_THROW(menu->Show(), platform::NullReferenceException);
    EXPECT_FALSE(Strip()->isInited());
    EXPECT_EQ(FindNamed("Marks")->transform().childCount(), 0);
}

}  // namespace
