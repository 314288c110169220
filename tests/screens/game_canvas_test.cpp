// The canvas's panel switching through the engine: a panel already visible is not listed twice, switching to the
// last panel hides and shows it again, hiding a panel never shown changes nothing, hiding all skips a destroyed
// panel and keeps the last panel, a destroyed last panel does not stop the next switch, and a null panel is an
// error that changes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "tests/screens/screens_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::RecordingPanel;
using Log = std::vector<std::string>;

class GameCanvasTest : public gripling::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartEngine(FixturePath("fixture"));
        LoadScene("Panels");
        canvas = engine().FindObjectOfType<gripling::test::TestCanvas>();
        for (const char* name : {"A", "B", "C"})
            panels.push_back(gripling::test::FindNamed(name)->GetComponent<RecordingPanel>());
    }
    platform::Ref<IPanel> Panel(int index) const { return panels[static_cast<std::size_t>(index)]; }
    // The shown list as the panels' names.
    Log Shown() const {
        Log names;
        for (const auto& panel : canvas->showingPanels())
            names.push_back(panel ? panel.As<RecordingPanel>()->gameObject().Name() : "(gone)");
        return names;
    }
    static Log TakeLog() {
        Log log = RecordingPanel::log;
        RecordingPanel::log.clear();
        return log;
    }

    platform::Ref<gripling::test::TestCanvas> canvas;
    std::vector<platform::Ref<RecordingPanel>> panels;
};

TEST_F(GameCanvasTest, ShowingAVisiblePanelAgainNeitherShowsNorListsItTwice) {
    canvas->ShowPanel(Panel(0));
    canvas->ShowPanel(Panel(0));
    EXPECT_EQ(TakeLog(), (Log{"A:Show"}));
    EXPECT_EQ(Shown(), (Log{"A"}));
    EXPECT_TRUE(panels[0]->isVisible());
    EXPECT_TRUE(panels[0]->gameObject().activeSelf());
    EXPECT_TRUE(canvas->lastPanel() == nullptr) << "showing is not switching";
}

TEST_F(GameCanvasTest, SwitchingHidesTheLastPanelAndSwitchingToItAgainHidesAndShowsItAgain) {
    canvas->SwitchPanel(Panel(0));
    canvas->SwitchPanel(Panel(1));
    EXPECT_EQ(TakeLog(), (Log{"A:Show", "A:Hide", "B:Show"}));
    EXPECT_EQ(Shown(), (Log{"B"}));
    EXPECT_FALSE(panels[0]->gameObject().activeSelf());

    canvas->SwitchPanel(Panel(1));
    EXPECT_EQ(TakeLog(), (Log{"B:Hide", "B:Show"}));
    EXPECT_EQ(Shown(), (Log{"B"}));
    EXPECT_TRUE(panels[1]->isVisible());
    EXPECT_TRUE(canvas->lastPanel() == Panel(1));
}

TEST_F(GameCanvasTest, HidingAPanelNeverShownDoesNothing) {
    canvas->ShowPanel(Panel(0));
    TakeLog();
    canvas->HidePanel(Panel(2));
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(Shown(), (Log{"A"}));
    canvas->HidePanel(Panel(0));
    EXPECT_EQ(TakeLog(), (Log{"A:Hide"}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GameCanvasTest, APanelThatHidItselfAndIsShownAgainLeavesTheListOneEntryAtATime) {
    canvas->ShowPanel(Panel(0));
    panels[0]->Hide();  // its own close button, past the canvas
    canvas->ShowPanel(Panel(0));
    EXPECT_EQ(Shown(), (Log{"A", "A"}));
    canvas->HidePanel(Panel(0));
    EXPECT_EQ(Shown(), (Log{"A"}));
}

TEST_F(GameCanvasTest, HidingAllSkipsADestroyedPanelAndKeepsTheLastPanel) {
    canvas->SwitchPanel(Panel(0));
    canvas->ShowPanel(Panel(1));
    engine().DestroyImmediate(panels[1]->gameObject());
    TakeLog();

    canvas->HideAllPanels();
    EXPECT_EQ(TakeLog(), (Log{"A:Hide"}));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(canvas->lastPanel() == Panel(0)) << "the last panel stays set";

    // The next switch tries to hide A, which is hidden already: only C shows.
    canvas->SwitchPanel(Panel(2));
    EXPECT_EQ(TakeLog(), (Log{"C:Show"}));
    EXPECT_EQ(Shown(), (Log{"C"}));
}

TEST_F(GameCanvasTest, SwitchingAwayFromADestroyedLastPanelShowsTheNextOne) {
    canvas->SwitchPanel(Panel(0));
    engine().DestroyImmediate(panels[0]->gameObject());
    TakeLog();
    canvas->SwitchPanel(Panel(1));
    EXPECT_EQ(TakeLog(), (Log{"B:Show"}));
    EXPECT_TRUE(canvas->lastPanel() == Panel(1));
    EXPECT_EQ(Shown(), (Log{"(gone)", "B"})) << "the destroyed entry stays until all are hidden";
    canvas->HideAllPanels();
    EXPECT_EQ(TakeLog(), (Log{"B:Hide"}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GameCanvasTest, ANullPanelIsANullReferenceErrorAndChangesNothing) {
    canvas->SwitchPanel(Panel(0));
    TakeLog();
    const platform::Ref<IPanel> none;
    EXPECT_THROW(canvas->ShowPanel(none), platform::NullReferenceException);
    EXPECT_THROW(canvas->HidePanel(none), platform::NullReferenceException);
    EXPECT_THROW(canvas->SwitchPanel(none), platform::NullReferenceException);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(Shown(), (Log{"A"}));
    EXPECT_TRUE(canvas->lastPanel() == Panel(0));
}

}  // namespace
