// The screen flow of a level through the engine: the canvas manager, once enabled, starts the level and shows
// the play panel; a win shows the win panel, a loss the lose panel, and a second outcome shows nothing new; the
// buttons of the play, win and lose panels reload the active scene (restart, next level, retry).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "framework/states/player_input_switch.h"
#include "platform/ui/text.h"
#include "screens/i_game_canvas.h"
#include "screens/main_canvas_manager.h"
#include "screens/panel.h"
#include "tests/screens/screens_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::FindNamed;
using gripling::test::TestGameFlow;
using Log = std::vector<std::string>;

// SetUp starts the engine but loads no scene, so each test calls LoadFlow before it uses the
// helpers. These look their objects up again on every call, which keeps them right after a reload
// has replaced the whole overlay.
class ScreenFlowTest : public gripling::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartEngine(FixturePath("fixture"));
    }
    // The fixture's overlay, on level 7 unless a test needs another.
    void LoadFlow(int level = 7) { LoadFlowOnLevel(level); }
    platform::Ref<Main::UI::MainCanvasManager> Canvas() {
        return engine().FindObjectOfType<Main::UI::MainCanvasManager>();
    }
    // Also finds a panel that is hidden and therefore inactive, which VisiblePanels needs.
    static platform::Ref<Main::UI::Panel> PanelOf(const std::string& name) {
        return FindNamed(name)->GetComponent<Main::UI::Panel>();
    }
    // The names of the panels among play, win and lose that are visible, checking that visible means active.
    static Log VisiblePanels() {
        Log visible;
        // The result follows this fixed order, not the order of showing. The menu is left out
        // because it stays visible beside whichever of the three is up.
        for (const char* name : {"Play", "Win", "Lose"}) {
            auto panel = PanelOf(name);
            EXPECT_EQ(panel->isVisible(), panel->gameObject().activeSelf()) << name;
            if (panel->isVisible()) visible.push_back(name);
        }
        return visible;
    }
    std::string LevelLabel() { return FindNamed("Level")->GetComponent<platform::Text>()->text(); }
};

TEST_F(ScreenFlowTest, EnablingTheCanvasStartsTheLevelAndShowsThePlayPanel) {
    LoadFlow();
    EXPECT_EQ(TestGameFlow::log, (Log{"started"}));
    EXPECT_TRUE(Engine::PlayerInputSwitch::enabled) << "the started state turned input on";
    EXPECT_EQ(VisiblePanels(), (Log{"Play"}));
    EXPECT_TRUE(Canvas()->lastPanel() == PanelOf("Play"));
    EXPECT_TRUE(Engine::DI::DIContainer::GetAsSingle<Engine::UI::IGameCanvas>() == Canvas())
        << "registered as the single canvas";
    // The menu is visible although the last panel is Play. A switch hides only the last panel, so
    // an outcome replaces Play and leaves the menu alone.
    EXPECT_TRUE(PanelOf("Menu")->isVisible()) << "the HUD is shown at start";
    EXPECT_TRUE(PanelOf("Menu")->gameObject().activeSelf());
}

TEST_F(ScreenFlowTest, AnOutcomeSwitchesToItsPanelAtOnceAndASecondOutcomeShowsNothingNew) {
    // The command is fetched from the container at each call, so one lambda serves every case,
    // although each case loads the scene afresh.
    auto win = [] { Engine::DI::DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted(); };
    auto lose = [] { Engine::DI::DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed(); };
    struct Case {
        const char* name;
        std::vector<std::function<void()>> outcomes;
        Log visible;
    };
    const Case cases[] = {
        {"a win", {win}, {"Win"}},
        {"a loss", {lose}, {"Lose"}},
        {"a win, then a loss", {win, lose}, {"Win"}},
        {"a loss, then a win", {lose, win}, {"Lose"}},
        {"two wins", {win, win}, {"Win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFlow();
        for (const auto& outcome : c.outcomes) outcome();
        EXPECT_EQ(VisiblePanels(), c.visible) << "at once, before any frame";
        // The second look, three frames later, catches a panel that would only change with a
        // delay.
        Step(3);
        EXPECT_EQ(VisiblePanels(), c.visible);
        EXPECT_TRUE(Canvas()->lastPanel() == PanelOf(c.visible[0]));
        EXPECT_TRUE(PanelOf("Menu")->isVisible()) << "the HUD stays";
    }
}

TEST_F(ScreenFlowTest, ThePanelsButtonsReloadTheActiveScene) {
    auto win = [] { Engine::DI::DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted(); };
    auto lose = [] { Engine::DI::DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed(); };
    struct Case {
        const char* name;
        std::function<void()> outcome;  // empty: still playing
        const char* button;
        const char* levelAfter;  // a win advanced the progress: the reload plays the next level
    };
    const Case cases[] = {
        {"restart while playing", {}, "Restart", "LEVEL 07"},
        {"next level after a win", win, "Next", "LEVEL 08"},
        {"retry after a loss", lose, "Retry", "LEVEL 07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is set again for each case, because the win before the retry case has moved
        // the progress on to 8 and its label would otherwise not be LEVEL 07.
        LoadFlow(7);
        // An empty function tests false; calling it would throw.
        if (c.outcome) c.outcome();
        Step();
        const auto before = Canvas();
        // Loading the scene has already logged a start. Clearing it here means the single entry
        // expected below can only come from the reload.
        TestGameFlow::log.clear();
        Tap(c.button);
        Step(2);
        // A reference compares equal to null once its object is destroyed, so this shows that the
        // canvas was replaced and not reused.
        EXPECT_TRUE(before == nullptr) << "the old overlay went with its scene";
        // Stops the test here if no new canvas exists, since the panel checks below need the new
        // scene.
        ASSERT_TRUE(Canvas());
        EXPECT_EQ(engine().ActiveScene().name(), "Flow");
        EXPECT_EQ(TestGameFlow::log, (Log{"started"})) << "the new scene started the level again";
        EXPECT_EQ(VisiblePanels(), (Log{"Play"}));
        EXPECT_EQ(LevelLabel(), c.levelAfter);
    }
}

TEST_F(ScreenFlowTest, TheCanvasManagersOwnNextAndReloadReloadTheActiveSceneToo) {
    // Both methods are called directly through member pointers, so this covers them without any
    // button or outcome.
    for (void (Main::UI::MainCanvasManager::*reload)() :
         {&Main::UI::MainCanvasManager::Next, &Main::UI::MainCanvasManager::ReloadScene}) {
        LoadFlow();
        const auto before = Canvas();
        ((*before).*reload)();
        Step();
        EXPECT_TRUE(before == nullptr);
        EXPECT_TRUE(Canvas());
        EXPECT_EQ(engine().ActiveScene().name(), "Flow");
    }
}

TEST_F(ScreenFlowTest, AfterAReloadTheNewCanvasAloneAnswersTheOutcome) {
    LoadFlow();
    Canvas()->ReloadScene();
    Step();
    Engine::DI::DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed();
    EXPECT_EQ(VisiblePanels(), (Log{"Lose"}));
    // The menu and Play are listed after the reload, then the switch takes Play out and adds Lose,
    // which leaves two.
    EXPECT_EQ(Canvas()->showingPanels().size(), 2u) << "the menu and the lose panel";
}

}  // namespace
