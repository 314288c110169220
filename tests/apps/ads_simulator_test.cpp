/*
 * Runs the simulated ads inside a real engine and checks them from two sides. Layout is checked by
 * collecting one GUI pass in a RecordingDrawer and comparing its calls with a table of rectangles,
 * while behaviour is checked by tapping at screen points and looking at callbacks, flags and log
 * lines. The simulator's windows are root objects of the engine's persistent scene, so each test
 * starts an engine before it makes one. The last test covers the debugger, which has the same
 * requests but no windows.
 */
#include "apps/ads_simulator.h"

#include <gtest/gtest.h>

#include "apps/ads_debugger.h"
#include "apps/adsview/gui_box.h"
#include "apps/adsview/window.h"
#include "apps/exception/exceptions.h"
#include "platform/core/errors.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "tests/apps/apps_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using apps::ADSSimulator;
using platform::Rect;
using platform::TextAnchor;
using gripling::test::RecordingDrawer;
using Lines = std::vector<std::string>;

class ADSSimulatorTest : public gripling::test::EngineTest {
protected:
    // An engine whose screen is `width` x `height` before anything of the layer is used (one frame lets the
    // GUI take the new size).
    void StartOnScreen(int width, int height) {
        StartEngine();
        platform::Screen::SetSize(width, height);
        Step();
    }
    // The length of the key matters to the log expectation further down: its 8 characters are what
    // "te…(8 characters)" reports.
    std::unique_ptr<ADSSimulator> MakeSimulator(bool banner = true, bool interstitial = true, bool video = true) {
        return std::make_unique<ADSSimulator>("test-key", banner, interstitial, video);
    }
    // The names come in the scene's own order of roots, and the tests compare that order too, not
    // just the set of names.
    std::vector<std::string> WindowNames() {
        std::vector<std::string> names;
        for (auto* root : engine().PersistentScene().RootObjects()) names.push_back(root->Name());
        return names;
    }

    // Each Pass replaces the recorded calls, but the skin and the font sizes written into it stay
    // from one pass to the next.
    RecordingDrawer drawer;
};

// The tolerance is needed because the sizes scaled by two thirds have no exact float value. The
// checks are not fatal, so one run reports each edge that is off, with `what` naming the screen
// and the part.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

// The expected layout for one screen size, in pixels from the top left. `text` has no width or
// height: the label is placed at a point and its centred alignment spreads the words around it.
struct ScreenCase {
    int width, height;
    Rect banner, close, completed, text;
    int fontSize;
};
// Holds two thirds, the scale of the second screen against the first: 720 / 1080 and 1280 / 1920
// both give it.
const float kThird = 2.0f / 3.0f;
const ScreenCase kScreens[] = {
    {1080, 1920, {0, 1840, 1080, 80}, {960, 20, 100, 100}, {465, 20, 250, 100}, {540, 960, 0, 0}, 35},
    {720, 1280, {0, 1280 - 80 * kThird, 720, 80 * kThird},
     {720 - 120 * kThird, 20 * kThird, 100 * kThird, 100 * kThird},
     {360 - 75 * kThird, 20 * kThird, 250 * kThird, 100 * kThird}, {360, 640, 0, 0}, 23},
};

std::string ScreenName(const ScreenCase& c) { return std::to_string(c.width) + "x" + std::to_string(c.height); }

TEST_F(ADSSimulatorTest, WindowsAreDrawnAtTheirRectanglesAndFontSizeForTheScreen) {
    for (const auto& c : kScreens) {
        const std::string screen = ScreenName(c);
        // The simulator is local to the loop body, so the one from the previous size is already
        // destroyed when its engine stops.
        StopEngine();
        StartOnScreen(c.width, c.height);
        auto simulator = MakeSimulator();
        const Rect whole{0, 0, float(c.width), float(c.height)};

        ASSERT_TRUE(simulator->DisplayBanner());
        drawer.Pass(engine());
        // A box and the window's text. The check is fatal because the lines below index both
        // calls.
        ASSERT_EQ(drawer.calls.size(), 2u) << screen;
        EXPECT_EQ(drawer.calls[0].kind, "Box");
        EXPECT_EQ(drawer.calls[0].text, "Banner");
        ExpectRect(drawer.calls[0].rect, c.banner, screen + " banner");
        EXPECT_EQ(drawer.calls[0].fontSize, c.fontSize) << screen;
        // The window's own text comes last, on top, centred on the screen.
        EXPECT_EQ(drawer.calls[1].kind, "Label");
        ExpectRect(drawer.calls[1].rect, c.text, screen + " text");
        EXPECT_EQ(drawer.calls[1].alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(drawer.calls[1].fontSize, c.fontSize) << screen;
        // The pass sets the size on all three styles of the skin, the button's too, although the
        // banner draws no button.
        for (const auto* style : {&drawer.skin.label, &drawer.skin.box, &drawer.skin.button})
            EXPECT_EQ(style->fontSize, c.fontSize) << screen;
        // Without this the banner's two calls would be counted in the next pass, giving 5 instead
        // of 3.
        simulator->HideBanner();

        ASSERT_TRUE(simulator->ShowInterstitial("MakeWin"));
        drawer.Pass(engine());
        ASSERT_EQ(drawer.calls.size(), 3u) << screen;
        // Find returns an empty list when nothing matches, and at(0) then throws, which fails the
        // test instead of reading past the end.
        ExpectRect(drawer.Find("Box", "").at(0).rect, whole, screen + " interstitial box");
        ExpectRect(drawer.Find("Button", "X").at(0).rect, c.close, screen + " interstitial X");
        EXPECT_EQ(drawer.Find("Button", "X").at(0).fontSize, c.fontSize);
        ExpectRect(drawer.Find("Label", "MakeWin").at(0).rect, c.text, screen + " interstitial text");
        // The tap closes the interstitial, so the pass for the video holds only its own four
        // calls: box, two buttons and text.
        gripling::test::TapButton(engine(), simulator->interstitialWindow(), "X");

        ASSERT_TRUE(simulator->ShowRewardedVideo("Coins3X"));
        drawer.Pass(engine());
        ASSERT_EQ(drawer.calls.size(), 4u) << screen;
        ExpectRect(drawer.Find("Box", "").at(0).rect, whole, screen + " video box");
        ExpectRect(drawer.Find("Button", "X").at(0).rect, c.close, screen + " video X");
        ExpectRect(drawer.Find("Button", "Completed").at(0).rect, c.completed, screen + " Completed");
        EXPECT_EQ(drawer.Find("Label", "Coins3X").size(), 1u);
    }
}

// The engine's GUI clicks the video's buttons just inside their rectangles and not just outside.
TEST_F(ADSSimulatorTest, TheVideosButtonsClickWithinTheirRectanglesOnly) {
    for (const auto& c : kScreens) {
        StopEngine();
        StartOnScreen(c.width, c.height);
        auto simulator = MakeSimulator();
        std::string clicked;
        // Taps at (x, y) from the top left with the video shown; returns the button that took the tap, if any.
        const auto tap = [&](float x, float y) {
            // A tap that hits a button closes the video, so the next one has to show it again.
            // After a miss it is still open with the callbacks of the earlier show, which write to
            // the same `clicked`.
            if (!simulator->rewardsVideoIsDisplaying())
                simulator->ShowRewardedVideo("probe", [&] { clicked = "Completed"; }, [&] { clicked = "X"; });
            clicked.clear();
            gripling::test::TapAt(engine(), x, y);
            return clicked;
        };
        // On the 1080 x 1920 screen the X covers 960 to 1060 across and 20 to 120 down. Taps at
        // (961, 21) and (1059, 119) must hit it, while (958, 70), (1062, 70), (1010, 18) and
        // (1010, 122) must reach no button.
        for (const auto& [name, rect] : {std::pair{"X", c.close}, std::pair{"Completed", c.completed}}) {
            const std::string what = ScreenName(c) + " " + name;
            const float middleX = rect.x + rect.width / 2, middleY = rect.y + rect.height / 2;
            EXPECT_EQ(tap(rect.x + 1, rect.y + 1), name) << what;
            EXPECT_EQ(tap(rect.xMax() - 1, rect.yMax() - 1), name) << what;
            EXPECT_EQ(tap(rect.x - 2, middleY), "") << what;
            EXPECT_EQ(tap(rect.xMax() + 2, middleY), "") << what;
            EXPECT_EQ(tap(middleX, rect.y - 2), "") << what;
            EXPECT_EQ(tap(middleX, rect.yMax() + 2), "") << what;
        }
    }
}

TEST_F(ADSSimulatorTest, WindowsAreMadeOnceAndOutliveSceneLoads) {
    StartEngine();
    platform::log::Capture log;
    // The interstitial is switched off, yet its window is still made; what is missing is its line
    // in the log.
    auto simulator = MakeSimulator(true, false, true);
    EXPECT_EQ(WindowNames(), (Lines{"Banner", "Interstitial", "RewardsVideo"}));
    EXPECT_EQ(log.Texts(), (Lines{"The ADS is intialized with key: te\xE2\x80\xA6(8 characters)",
                                  "The Banner ad is Loaded.", "The RewardsVideo ad is Loaded."}));
    EXPECT_TRUE(drawer.Pass(engine()).empty());  // all hidden

    ASSERT_TRUE(simulator->DisplayBanner());
    engine().ResetToEmptyScene("Next");
    Step();
    EXPECT_EQ(WindowNames(), (Lines{"Banner", "Interstitial", "RewardsVideo"}));
    EXPECT_TRUE(simulator->bannerIsDisplaying());
    EXPECT_EQ(drawer.Pass(engine()).size(), 2u);

    // Gone with the simulator, at the end of the frame.
    simulator.reset();
    Step();
    EXPECT_TRUE(WindowNames().empty());
}

TEST_F(ADSSimulatorTest, EachAdKindCyclesFromLoadedToShownToClosed) {
    StartEngine();
    auto simulator = MakeSimulator(true, false, true);

    // Not in use: never available, until the use flag is written true.
    EXPECT_FALSE(simulator->IsInterstitialAvailable());
    EXPECT_FALSE(simulator->ShowInterstitial("A"));
    platform::log::Capture log;
    // Writing the flag is enough: the ad already counts as loaded, so it becomes available without
    // another load line in the log.
    simulator->useInterstitial(true);
    EXPECT_TRUE(simulator->IsInterstitialAvailable());
    EXPECT_TRUE(log.Lines().empty());

    int closed = 0;
    EXPECT_TRUE(simulator->ShowInterstitial("A", [&] { ++closed; }));
    EXPECT_FALSE(simulator->interstitialIsLoaded());
    // The refused request must leave the first one untouched. Had "B" taken over, the window would
    // show its text and the click would add 100 to `closed` instead of 1.
    EXPECT_FALSE(simulator->ShowInterstitial("B", [&] { closed += 100; }));  // not before a click
    EXPECT_EQ(simulator->interstitialWindow().text()->text(), "A");
    gripling::test::TapButton(engine(), simulator->interstitialWindow(), "X");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(simulator->interstitialIsDisplaying());
    EXPECT_TRUE(simulator->interstitialIsLoaded());
    // The one line comes from the click on X, which closes the ad and loads the next, so it is
    // available again at once.
    EXPECT_EQ(log.Texts(), (Lines{"The Interstitial ad is Loaded."}));

    // The banner stays shown when displayed twice; hiding clears its text.
    EXPECT_TRUE(simulator->DisplayBanner());
    EXPECT_TRUE(simulator->DisplayBanner());
    EXPECT_TRUE(simulator->bannerIsDisplaying());
    simulator->HideBanner();
    EXPECT_FALSE(simulator->bannerIsDisplaying());
    EXPECT_EQ(simulator->bannerWindow().text()->text(), "");
    EXPECT_FALSE(simulator->bannerWindow().windowObject()->activeSelf());

    // A video stops the game; either button hides it and calls only its own callback.
    int completed = 0, abandoned = 0;
    EXPECT_TRUE(simulator->ShowRewardedVideo("V", [&] { ++completed; }, [&] { ++abandoned; }));
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    // While the video is on the screen it does not count as available; closing it with either
    // button makes it so again.
    EXPECT_FALSE(simulator->IsRewardedideoAvailable());
    gripling::test::TapButton(engine(), simulator->rewardsVideoWindow(), "X");
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(abandoned, 1);
    EXPECT_TRUE(simulator->IsRewardedideoAvailable());
    EXPECT_TRUE(simulator->ShowRewardedVideo("V", [&] { ++completed; }, [&] { ++abandoned; }));
    gripling::test::TapButton(engine(), simulator->rewardsVideoWindow(), "Completed");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(abandoned, 1);
    // Closing the video leaves the time scale at 0; the simulator does not set it back.
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
}

TEST_F(ADSSimulatorTest, AnEmptyKeyIsRefusedBeforeAnyWindowIsMade) {
    StartEngine();
    EXPECT_THROW(ADSSimulator("", true, true, true), apps::exception::ArgumentEmptryOrNullException);
    // There is no step before this check, so even a window made and then marked for destruction
    // would still be listed.
    EXPECT_TRUE(WindowNames().empty());
}

TEST_F(ADSSimulatorTest, AWindowNeedsASceneObject) {
    StartEngine();
    // The exception is caught by hand because its message is compared as well as its type.
    try {
        apps::adsview::Window window(nullptr);
        FAIL() << "expected ArgumentNullException";
    } catch (const platform::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "The window's scene object has no value.");
    }
}

TEST_F(ADSSimulatorTest, TheDebuggerOnlyWritesEachRequestToTheLog) {
    StartEngine();
    platform::log::Capture log;
    apps::ADSDebugger debugger("Entry Android Key");
    // The use flags start as false, but the debugger does not consult them: the display and show
    // requests below still return true.
    EXPECT_FALSE(debugger.useBanner());
    EXPECT_FALSE(debugger.useInterstitial());
    EXPECT_FALSE(debugger.useRewardedVideo());
    debugger.LoadBanner();
    EXPECT_TRUE(debugger.DisplayBanner());
    debugger.HideBanner();
    debugger.LoadInterstitial();
    EXPECT_TRUE(debugger.IsInterstitialAvailable());
    bool called = false;
    EXPECT_TRUE(debugger.ShowInterstitial("A", [&] { called = true; }));
    debugger.LoadRewardedVideo();
    EXPECT_TRUE(debugger.IsRewardedideoAvailable());
    EXPECT_TRUE(debugger.ShowRewardedVideo("B", [&] { called = true; }, [&] { called = true; }));
    EXPECT_FALSE(called);
    // Reading the flags and asking for availability write nothing. Showing the video writes two
    // lines, the second saying it is completed, although neither callback was run.
    EXPECT_EQ(log.Texts(), (Lines{"The ADS is intialized with key: Entr\xE2\x80\xA6(17 characters)",
                                  "The Banner ad is Loaded.", "The Banner ad is Displayed.", "The Banner ads is Hided.",
                                  "The Interstitial ad is Loaded.", "Show Interstitial ad.",
                                  "The RewardsVideo ad is Loaded.", "Show RewardsVideo ad.",
                                  "RewardsVideo ad is completed."}));
}

}  // namespace
