/*
 * Drives the static ad manager through its providers and checks its answers, the events it logs
 * and the time scale. The fixture starts the engine, registers the event logger and builds a
 * simulator, but leaves Initialize to the tests, which choose the provider, the automatic flag and
 * the interval. Events are read back from the captured log, so tests clear it just before the
 * action they check. Taps on the simulator's windows play the part of the player, and waits for
 * automatic interstitials are counted in game time.
 */
#include "apps/ads_manager.h"

#include <gtest/gtest.h>

#include "apps/ads_debugger.h"
#include "apps/ads_simulator.h"
#include "apps/events_debug.h"
#include "apps/events_logger.h"
#include "apps/exception/exceptions.h"
#include "platform/core/errors.h"
#include "platform/core/time.h"
#include "tests/apps/apps_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using apps::ADSManager;
using gripling::test::EventLines;
using platform::Ref;
using Lines = std::vector<std::string>;

// The manager over the real simulator, with the debug logger writing every event to the log.
class ADSManagerTest : public gripling::test::EngineTest {
protected:
    // The simulator is built but not handed to the manager, so that a test can look at the state
    // before Initialize or pass a provider of its own.
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        apps::EventsLogger::AddEvent(Ref<apps::IEvent>(std::make_shared<apps::EventsDebug>()));
        simulator = std::make_shared<apps::ADSSimulator>("test-key", true, true, true);
    }
    // Taps the simulator's buttons where a player would.
    void CloseInterstitial() { gripling::test::TapButton(engine(), simulator->interstitialWindow(), "X"); }
    // This button earns the reward; the X of the same window ends the video without one.
    void CompleteVideo() { gripling::test::TapButton(engine(), simulator->rewardsVideoWindow(), "Completed"); }
    void CloseVideo() { gripling::test::TapButton(engine(), simulator->rewardsVideoWindow(), "X"); }
    // Runs frames until the game time has reached `seconds` (frames of 1/60 s).
    void StepToGameTime(double seconds) {
        while (platform::Time::GameTime() + 1e-4 < seconds) Step();
    }

    // Shared with the manager once a test passes it to Initialize, which lets the test see the
    // windows that the manager's calls open.
    std::shared_ptr<apps::ADSSimulator> simulator;
    platform::log::Capture log;
};

TEST_F(ADSManagerTest, BeforeInitialisationEverythingAnswersFalseAndChangesNothing) {
    EXPECT_FALSE(ADSManager::isInited());
    EXPECT_FALSE(ADSManager::AllowShowInterstitial());
    EXPECT_FALSE(ADSManager::AllowShowBanner());
    EXPECT_FALSE(ADSManager::AllowShowRewardedVideo());
    EXPECT_FALSE(ADSManager::DisplayBanner());
    EXPECT_FALSE(ADSManager::ShowInterstitial("MakeStart"));
    EXPECT_FALSE(ADSManager::AutoShowInterstitial("MakeStart"));
    EXPECT_FALSE(ADSManager::ShowRewardedVideo("Coins3X", [] { FAIL(); }));
    ADSManager::HideBanner();
    // Flags written before Initialize are dropped: the getters below still answer false after all
    // three were set to true.
    ADSManager::enableBanner(true);
    ADSManager::enableInterstitial(true);
    ADSManager::enableRewardedVideo(true);
    EXPECT_FALSE(ADSManager::enableBanner());
    EXPECT_FALSE(ADSManager::enableInterstitial());
    EXPECT_FALSE(ADSManager::enableRewardedVideo());
    EXPECT_TRUE(EventLines(log).empty());
    EXPECT_FALSE(simulator->bannerIsDisplaying());
}

TEST_F(ADSManagerTest, InitialisesOnceAndRefusesAMissingProvider) {
    EXPECT_THROW(ADSManager::Initialize(nullptr), platform::ArgumentNullException);
    EXPECT_FALSE(ADSManager::isInited());

    ADSManager::Initialize(Ref<apps::IADS>(simulator));
    EXPECT_TRUE(ADSManager::isInited());
    auto other = std::make_shared<apps::ADSDebugger>("other");
    // Caught by hand instead of with EXPECT_THROW because the message is checked too.
    try {
        ADSManager::Initialize(Ref<apps::IADS>(other), true, 1);
        FAIL() << "expected ReinitializedException";
    } catch (const apps::exception::ReinitializedException& error) {
        EXPECT_STREQ(error.what(), "The Object is already intialized.");
    }
    // Still the first provider, still without automatic interstitials.
    EXPECT_TRUE(ADSManager::ShowInterstitial("MakeWin"));
    EXPECT_TRUE(simulator->interstitialIsDisplaying());
    // Two seconds outlast the interval of 1 passed to the refused call, and the open interstitial
    // is closed, so neither can explain the refusal below: the automatic flag is still off.
    StepToGameTime(2);
    CloseInterstitial();
    EXPECT_FALSE(ADSManager::AutoShowInterstitial("MakeWin"));
}

TEST_F(ADSManagerTest, AutomaticInterstitialsKeepTheirIntervalInGameTime) {
    // Starting at 10 tells an interval counted from Initialize apart from one counted from the
    // engine's start: the first automatic show is due at 10 + 45 = 55.
    StepToGameTime(10);
    ADSManager::Initialize(Ref<apps::IADS>(simulator), true, 45);

    // A manual show at 30 does not restart the interval.
    StepToGameTime(30);
    EXPECT_TRUE(ADSManager::ShowInterstitial("OnFinished"));
    CloseInterstitial();

    // Just short of 55. Had the manual show at 30 restarted the interval, the next one would be
    // due at 75 and the show at 55 would be refused.
    StepToGameTime(54.9);
    EXPECT_FALSE(ADSManager::AutoShowInterstitial("MakeStart"));
    StepToGameTime(55.0);
    EXPECT_TRUE(ADSManager::AutoShowInterstitial("MakeStart"));
    EXPECT_EQ(simulator->interstitialWindow().text()->text(), "MakeStart");

    // Due again at 100, but the provider has none ready while the last one is still open: refused, and tried
    // again at once when it is.
    StepToGameTime(100.0);
    EXPECT_FALSE(ADSManager::AutoShowInterstitial("MakeWin"));
    CloseInterstitial();
    EXPECT_TRUE(ADSManager::AutoShowInterstitial("MakeWin"));
    // Read after the show that succeeded and before the next tap, so that the last checks count
    // from the restarted interval: refused after 44.9 seconds, shown after 45.
    const double restarted = platform::Time::GameTime();
    CloseInterstitial();

    StepToGameTime(restarted + 44.9);
    EXPECT_FALSE(ADSManager::AutoShowInterstitial("MakeLose"));
    StepToGameTime(restarted + 45.0);
    EXPECT_TRUE(ADSManager::AutoShowInterstitial("MakeLose"));
}

TEST_F(ADSManagerTest, AutomaticInterstitialsNeedTheFlagAndAPositiveInterval) {
    for (float interval : {0.0f, -5.0f}) {
        // A second Initialize in the same engine run would throw, so each interval gets a fresh
        // engine and provider.
        StopEngine();
        StartEngine();
        auto provider = std::make_shared<apps::ADSSimulator>("key", true, true, true);
        ADSManager::Initialize(Ref<apps::IADS>(provider), true, interval);
        // Long enough that an interval of 0 or -5 would count as elapsed; the refusal shows that
        // such values turn automatic shows off, while manual ones still work.
        StepToGameTime(100);
        EXPECT_FALSE(ADSManager::AutoShowInterstitial("MakeStart")) << interval;
        EXPECT_TRUE(ADSManager::ShowInterstitial("MakeStart")) << interval;
    }
}

TEST_F(ADSManagerTest, AnInterstitialSendsItsEventsInOrder) {
    ADSManager::Initialize(Ref<apps::IADS>(simulator));
    log.Clear();
    EXPECT_TRUE(ADSManager::ShowInterstitial("OnFinished"));
    EXPECT_EQ(EventLines(log), (Lines{"Ads-Event, Type: Interstitial, Placement: OnFinished",
                                      "Design-Event, Event name: ADS/ShowInterstitial/OnFinished, value: 1"}));
    log.Clear();
    CloseInterstitial();
    // Closing sends a design event with the placement of the show, and no second ads event.
    EXPECT_EQ(EventLines(log), (Lines{"Design-Event, Event name: ADS/ClonedInterstitial/OnFinished, value: 1"}));
    EXPECT_FALSE(simulator->interstitialIsDisplaying());
}

TEST_F(ADSManagerTest, ARewardedVideoPaysOnceOnCompletedAndSendsItsEventsInOrder) {
    ADSManager::Initialize(Ref<apps::IADS>(simulator));
    int paid = 0;
    log.Clear();
    EXPECT_TRUE(ADSManager::ShowRewardedVideo("Coins3X", [&] { ++paid; }));
    // The order is the reverse of an interstitial's: the design event comes before the ads event.
    EXPECT_EQ(EventLines(log), (Lines{"Design-Event, Event name: ADS/ShowRewardedVideo/Coins3X, value: 1",
                                      "Ads-Event, Type: RewardedVideo, Placement: Coins3X"}));
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    // Counted in frames, as the time scale is 0 here; merely letting the video run pays nothing.
    Step(10);
    EXPECT_EQ(paid, 0);

    // The GUI works while the game stands still.
    log.Clear();
    CompleteVideo();
    EXPECT_EQ(EventLines(log), (Lines{"Design-Event, Event name: ADS/ClosedRewardedVideo/Coins3X, value: 1"}));
    EXPECT_EQ(paid, 1);
    // More frames after the completion must not pay the same reward again.
    Step(5);
    EXPECT_EQ(paid, 1);
}

TEST_F(ADSManagerTest, ClosingARewardedVideoEarlyPaysNothingAndSendsNothing) {
    ADSManager::Initialize(Ref<apps::IADS>(simulator));
    int paid = 0;
    EXPECT_TRUE(ADSManager::ShowRewardedVideo("Coins3X", [&] { ++paid; }));
    log.Clear();
    CloseVideo();
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(EventLines(log).empty());
    EXPECT_FALSE(simulator->rewardsVideoIsDisplaying());
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);  // the game stays still until something resets the scale

    // The next video pays its own reward, and only that.
    int paidNext = 0;
    EXPECT_TRUE(ADSManager::ShowRewardedVideo("Revive", [&] { ++paidNext; }));
    CompleteVideo();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(paidNext, 1);
}

// A provider that reports each video completed, `reports` times, from inside the show.
class ReportingProvider : public apps::ADSDebugger {
public:
    // The callback runs before ShowRewardedVideo returns, so the manager must have the reward in
    // place before it calls the provider.
    explicit ReportingProvider(int reports) : ADSDebugger("key"), m_Reports(reports) {}
    bool ShowRewardedVideo(const std::string&, apps::Callback onCompleted, apps::Callback) override {
        for (int i = 0; i < m_Reports; ++i) onCompleted();
        return true;
    }

private:
    int m_Reports;
};

TEST_F(ADSManagerTest, AVideoReportedCompletedTwicePaysOnce) {
    // Both reports arrive within a single show; the first uses up the reward and the second finds
    // nothing to pay.
    ADSManager::Initialize(Ref<apps::IADS>(std::make_shared<ReportingProvider>(2)));
    int paid = 0;
    EXPECT_TRUE(ADSManager::ShowRewardedVideo("Coins3X", [&] { ++paid; }));
    EXPECT_EQ(paid, 1);
}

TEST_F(ADSManagerTest, ARewardMayShowTheNextVideo) {
    ADSManager::Initialize(Ref<apps::IADS>(std::make_shared<ReportingProvider>(1)));
    int paid = 0;
    // A std::function, so that the lambda can refer to itself. Each show reports once from inside
    // the call, so the shows nest: paid becomes 1 and shows again, becomes 2 and shows again, then
    // becomes 3 and stops. The manager has to accept a new show while it is still paying the
    // previous reward.
    std::function<void()> pay = [&] {
        ++paid;
        if (paid < 3) {
            EXPECT_TRUE(ADSManager::ShowRewardedVideo("Again", pay));
        }
    };
    EXPECT_TRUE(ADSManager::ShowRewardedVideo("Again", pay));
    EXPECT_EQ(paid, 3);
}

TEST_F(ADSManagerTest, AnEmptyPlacementIsRefusedBeforeAnythingHappens) {
    ADSManager::Initialize(Ref<apps::IADS>(simulator), true, 1);
    // At 5 seconds the interval of 1 has passed, so an automatic show is due and the empty
    // placement is the one reason left to refuse it.
    StepToGameTime(5);
    int paid = 0;
    const std::function<void()> shows[] = {
        [] { ADSManager::ShowInterstitial(""); },
        [] { ADSManager::AutoShowInterstitial(""); },
        [&] { ADSManager::ShowRewardedVideo("", [&] { ++paid; }); },
    };
    log.Clear();
    for (const auto& show : shows) {
        try {
            show();
            ADD_FAILURE() << "expected ArgumentEmptryOrNullException";
        } catch (const apps::exception::ArgumentEmptryOrNullException& error) {
            EXPECT_STREQ(error.what(), "The argument is Emptry Or Null.");
            // Callers that catch the platform's general argument error must catch this one as
            // well.
            EXPECT_NE(dynamic_cast<const platform::ArgumentException*>(&error), nullptr);
        }
    }
    EXPECT_TRUE(EventLines(log).empty());
    EXPECT_FALSE(simulator->interstitialIsDisplaying());
    EXPECT_FALSE(simulator->rewardsVideoIsDisplaying());
    // A rewarded video sets the scale to 0, so 1 shows that the refusal came before the game was
    // stopped.
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    // The refused reward was never stored: a completed video shown by someone else pays nothing here.
    EXPECT_TRUE(ADSManager::ShowRewardedVideo("Real", {}));
    CompleteVideo();
    EXPECT_EQ(paid, 0);
}

TEST_F(ADSManagerTest, BannerShowsAndHidesThroughTheUseFlag) {
    ADSManager::Initialize(Ref<apps::IADS>(simulator));
    EXPECT_TRUE(ADSManager::DisplayBanner());
    EXPECT_TRUE(simulator->bannerIsDisplaying());
    // Turning the flag off also hides a banner that is already on screen, without a call to
    // HideBanner.
    ADSManager::enableBanner(false);
    EXPECT_FALSE(simulator->bannerIsDisplaying());
    EXPECT_FALSE(ADSManager::enableBanner());
    EXPECT_FALSE(ADSManager::DisplayBanner());
    ADSManager::enableBanner(true);
    EXPECT_FALSE(simulator->bannerIsDisplaying());  // turning banners on shows none yet
    EXPECT_TRUE(ADSManager::DisplayBanner());
    EXPECT_TRUE(simulator->bannerIsDisplaying());
}

TEST_F(ADSManagerTest, WritingTheSameBannerFlagTwiceDoesNothingTheSecondTime) {
    ADSManager::Initialize(Ref<apps::IADS>(std::make_shared<apps::ADSDebugger>("key")));
    EXPECT_FALSE(ADSManager::DisplayBanner());  // the debugger starts without banners
    ADSManager::enableBanner(true);
    EXPECT_TRUE(ADSManager::DisplayBanner());
    log.Clear();
    ADSManager::enableBanner(false);
    ADSManager::enableBanner(false);
    // Compares the whole log, not just the event lines, so a second message from the repeated
    // write would fail here.
    EXPECT_EQ(log.Texts(), (Lines{"The Banner ads is Hided."}));
}

TEST_F(ADSManagerTest, TheManagerEndsWithTheEngine) {
    ADSManager::Initialize(Ref<apps::IADS>(simulator));
    // Gives up the test's own reference, so the fixture no longer keeps the provider alive when
    // the engine stops.
    simulator.reset();
    StopEngine();
    EXPECT_FALSE(ADSManager::isInited());
    StartEngine();
    // Would throw ReinitializedException if anything of the first initialisation had outlived the
    // engine.
    ADSManager::Initialize(Ref<apps::IADS>(std::make_shared<apps::ADSSimulator>("key", true, true, true)));
    EXPECT_TRUE(ADSManager::isInited());
}

}  // namespace
