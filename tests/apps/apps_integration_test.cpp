// The start-up of the ads and analytics layer by the engine, from the settings asset of a content folder.
#include "apps/apps_integration.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "apps/ads_debugger.h"
#include "apps/ads_manager.h"
#include "apps/ads_simulator.h"
#include "apps/analytics_sdk_events.h"
#include "apps/events_debug.h"
#include "apps/events_logger.h"
#include "apps/progress_events.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/time.h"
#include "tests/apps/apps_test_support.h"
#include "tests/platform/analytics/events_file_reader.h"
#include "tests/support/engine_fixture.h"

namespace {

using apps::ADSManager;
using apps::AppsIntegration;
using gripling::test::ReadJsonLines;
using Lines = std::vector<std::string>;

class AppsIntegrationTest : public gripling::test::EngineTest {
protected:
    // Starts an engine on the variant's content folder and loads its first scene (which runs the start-up).
    void StartWith(const std::string& variant) {
        StartEngine(FixturePath("startup/" + variant));
        LoadScene("Start");
    }
    // The path is worked out from the data directory alone, without a running SDK. The kill test
    // depends on that, since its parent process never starts an engine.
    std::filesystem::path EventsFile() const {
        return platform::analytics::AnalyticsSdk::EventsFilePath(DataDirectory());
    }
    // The event lines of the events file without their common fields.
    std::vector<platform::Json> Events() const {
        std::vector<platform::Json> events;
        for (auto line : ReadJsonLines(EventsFile())) {
            for (const char* common : {"session", "seq", "time"}) line.erase(common);
            events.push_back(line);
        }
        return events;
    }
    template <class T>
    static bool Is(const platform::Ref<apps::IApplication>& part) {
        return part.As<T>() != nullptr;
    }

    // Made together with the fixture and therefore before any engine, so it also holds the lines
    // of the start-up.
    platform::log::Capture log;
};

TEST_F(AppsIntegrationTest, StartsWithTheSimulatorAndPaysARewardOnCompleted) {
    StartWith("simulator");
    const auto texts = log.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "The apps is initialized...");
    EXPECT_TRUE(log.Contains("The ADS is intialized with key: andr"));
    // Only the beginning of the key may be logged, never the whole of it.
    EXPECT_FALSE(log.Contains("android-secret-key-123"));
    EXPECT_TRUE(log.Contains("Analytics session "));
    EXPECT_TRUE(log.Contains("Events is initialized"));

    EXPECT_TRUE(AppsIntegration::isInited());
    EXPECT_TRUE(ADSManager::isInited());
    const auto& parts = AppsIntegration::applications();
    // The ad provider comes first, followed by the loggers. The loggers count 2 against 3 parts
    // because the provider is not one of them.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(Is<apps::ADSSimulator>(parts[0]));
    EXPECT_TRUE(Is<apps::AnalyticsSdkEvents>(parts[1]));
    EXPECT_TRUE(Is<apps::EventsDebug>(parts[2]));
    EXPECT_EQ(apps::EventsLogger::totalLoggers(), 2);

    // The automatic interval comes from the settings: 45 s after the start-up.
    Step(60);
    EXPECT_FALSE(ADSManager::AutoShowInterstitial("MakeStart"));

    int paid = 0;
    // Clears the start-up lines, so the event lines below come from the video request alone.
    log.Clear();
    ASSERT_TRUE(ADSManager::ShowRewardedVideo("Coins3X", [&] { ++paid; }));
    // Logged by the debug logger before the SDK gets it.
    EXPECT_EQ(gripling::test::EventLines(log),
              (Lines{"Design-Event, Event name: ADS/ShowRewardedVideo/Coins3X, value: 1",
                     "Ads-Event, Type: RewardedVideo, Placement: Coins3X"}));
    // The video waits for a click, not for time: after 30 more frames its window is still there to
    // be tapped.
    Step(30);
    auto simulator = parts[0].As<apps::ADSSimulator>();
    gripling::test::TapButton(engine(), simulator->rewardsVideoWindow(), "Completed");
    EXPECT_EQ(paid, 1);

    // The refused automatic interstitial leaves no event behind. The last entry is written when
    // the video is closed, after the two of its request.
    const std::vector<platform::Json> expected = {
        {{"event", "session_start"}},
        {{"event", "design"}, {"id", "ADS:ShowRewardedVideo:Coins3X"}, {"value", 1}},
        {{"event", "ad"}, {"action", "show"}, {"adType", "rewarded_video"}, {"adSdkName", "LocalTestAds"},
         {"placement", "Coins3X"}},
        {{"event", "design"}, {"id", "ADS:ClosedRewardedVideo:Coins3X"}, {"value", 1}},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(AppsIntegrationTest, TheDefaultSettingsStartAnalyticsAndTheDebugLogWithoutAds) {
    StartWith("defaults");
    EXPECT_TRUE(AppsIntegration::isInited());
    EXPECT_FALSE(ADSManager::isInited());
    // Without an ad provider a request is answered with false and does not throw.
    EXPECT_FALSE(ADSManager::DisplayBanner());
    ASSERT_EQ(AppsIntegration::applications().size(), 2u);
    EXPECT_TRUE(log.Contains("The apps is initialized..."));

    // The level number becomes the name "Level_3" and the score is 1. The one call reaches both
    // loggers, so the log and the events file are each checked for it.
    apps::ProgressEvents::OnLevelFieled(3);
    EXPECT_TRUE(log.Contains("Progress-Event, ProgressionStatus: Fail, progression: Level_3, score: 1"));
    const std::vector<platform::Json> expected = {
        {{"event", "session_start"}},
        {{"event", "progression"}, {"status", "fail"}, {"progression", "Level_3"}, {"score", 1}},
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(AppsIntegrationTest, TheDebugProviderShowsButNeverPays) {
    StartWith("debug");
    ASSERT_TRUE(ADSManager::isInited());
    EXPECT_TRUE(Is<apps::ADSDebugger>(AppsIntegration::applications().at(0)));
    int paid = 0;
    EXPECT_TRUE(ADSManager::ShowRewardedVideo("Coins3X", [&] { ++paid; }));
    EXPECT_TRUE(log.Contains("RewardsVideo ad is completed."));
    // The debugger logs a completed video without calling back, so the reward given to the manager
    // is never paid.
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ADSManager::DisplayBanner());  // the debugger starts without banners
}

TEST_F(AppsIntegrationTest, WithoutAutoInitializeTheLayerWaitsToBeStarted) {
    StartWith("manual");
    EXPECT_FALSE(AppsIntegration::isInited());
    EXPECT_FALSE(log.Contains("The apps is initialized..."));
    AppsIntegration::Initialize();
    EXPECT_TRUE(AppsIntegration::isInited());
    EXPECT_TRUE(ADSManager::isInited());
    // Once started, starting again does nothing.
    log.Clear();
    // A second start that went through would write its lines again and register the parts twice,
    // giving more than 3.
    AppsIntegration::Initialize();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(AppsIntegration::applications().size(), 3u);
}

// A start-up that fails is one error line; the game goes on without the layer.
TEST_F(AppsIntegrationTest, BrokenSettingsGiveOneClearErrorAndStartNothing) {
    struct Case {
        const char* variant;
        const char* error;
    };
    // Each variant is a content folder with its own fault. `error` is only a part of the expected
    // line, so it can leave out what comes before or after; in the last case 50 lies outside the
    // range 0 to 20.
    const Case cases[] = {
        {"missing",
         "AppsIntegration.AutoInitialize: NullReferenceException: AppsSettings not found in resource folder!"},
        {"non", "AppsSettings: showADSType: expected Simulator or Debug while integrateADS is true (or integrateADS "
                "false), got Non"},
        {"empty_key", "AppsIntegration.AutoInitialize: ArgumentEmptryOrNullException: The argument is Emptry Or Null."},
        {"bad_field", "integrateAds"},
        {"bad_limits", "AppsSettings: analyticsKeptFiles: expected a whole number from 0 to 20, got 50"},
    };
    for (const auto& c : cases) {
        StopEngine();
        // Cleared after the old engine has stopped and before the new one starts, so whatever the
        // stop logs is not counted.
        log.Clear();
        StartWith(c.variant);
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == platform::log::Level::Error) errors.push_back(line.text);
        ASSERT_EQ(errors.size(), 1u) << c.variant;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.variant << ": " << errors[0];
        EXPECT_FALSE(AppsIntegration::isInited()) << c.variant;
        EXPECT_FALSE(ADSManager::isInited()) << c.variant;
        // A failed start must not leave a logger registered, or later events would still be
        // delivered.
        EXPECT_EQ(apps::EventsLogger::totalLoggers(), 0) << c.variant;
        EXPECT_FALSE(log.Contains("The apps is initialized...")) << c.variant;
    }
}

// The engine's own start-up turns the failure into a log line, but a direct call lets the
// exception through to the caller.
TEST_F(AppsIntegrationTest, MissingSettingsAreANullReferenceErrorWhenStartedByHand) {
    StartWith("missing");
    // Initialize is overloaded, and the cast picks the version without parameters. The nullptr
    // call after the loop reaches the one that takes the settings.
    for (void (*start)() : {&AppsIntegration::AutoInitialize, static_cast<void (*)()>(&AppsIntegration::Initialize)}) {
        try {
            start();
            ADD_FAILURE() << "expected NullReferenceException";
        } catch (const platform::NullReferenceException& error) {
            EXPECT_STREQ(error.what(), "AppsSettings not found in resource folder!");
        }
    }
    EXPECT_THROW(AppsIntegration::Initialize(nullptr), platform::NullReferenceException);
}

TEST_F(AppsIntegrationTest, TheShippedSettingsHaveTheDefaults) {
    StartEngine(GameContentPath());
    auto settings = platform::Resources::Load<apps::AppsSettings>(AppsIntegration::appSettingsName);
    ASSERT_TRUE(settings);
    const apps::AppsSettings defaults;
    EXPECT_EQ(settings->autoInitialize, defaults.autoInitialize);
    // Most values are written out instead of being read from `defaults`, so changing a default in
    // the code alone does not change what the shipped asset must hold.
    EXPECT_EQ(settings->integrateADS, false);
    EXPECT_EQ(settings->showADSType, apps::ShowADSType::Simulator);
    EXPECT_EQ(settings->adsInfo.showInterstitialEvery, 45.0f);
    EXPECT_EQ(settings->adsInfo.bannerPosition, apps::BannerPosition::BOTTOM);
    EXPECT_EQ(settings->androidKey, "Entry Android Key");
    EXPECT_EQ(settings->iosKey, "Entry IOS Key");
    EXPECT_EQ(settings->appFacebookID, "Entry Facebook ID...");
    EXPECT_TRUE(settings->integrateAnalyticsSdk);
    EXPECT_TRUE(settings->debugMode);
    EXPECT_NO_THROW(settings->Validate());
}

// A run killed while it sends events leaves one whole JSON line per event that got out.
TEST_F(AppsIntegrationTest, TheEventsFileHoldsWholeLinesAfterTheProcessIsKilled) {
    // The process is split before any engine exists in it, so the child starts its own and the
    // parent only watches the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::log::SetEchoInfo(false);
        StartWith("simulator");
        // The loop has no end, so the child never returns into the test framework and can stop
        // only by the signal.
        for (int level = 1;; ++level) {
            apps::ProgressEvents::OnLevelStarted(level);
            ADSManager::ShowInterstitial("MakeStart");  // once; the window stays open
            apps::EventsLogger::CustomEvent("Level:" + std::to_string(level), static_cast<float>(level));
            Step();
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // The file may not exist yet when the parent first looks; the error code turns that into
        // another round of waiting instead of an exception.
        std::error_code error;
        const auto size = std::filesystem::file_size(EventsFile(), error);
        if (!error && size > 100000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the child is gone and the file can no longer grow, so it is read only
    // afterwards. The status then proves that the signal ended it and not a failure of its own.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto lines = ReadJsonLines(EventsFile());
    ASSERT_GT(lines.size(), 100u);
    // session start, two interstitial events, then per level a progression and a design event.
    EXPECT_EQ(lines[1]["event"], "progression");
    EXPECT_EQ(lines[2]["event"], "ad");
    EXPECT_EQ(lines[3]["id"], "ADS:ShowInterstitial:MakeStart");
    int level = 1;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"], i + 1);
        if (lines[i]["event"] == "design") {
            EXPECT_EQ(lines[i]["id"], "Level:" + std::to_string(level));
            ++level;
        } else {
            EXPECT_EQ(lines[i]["progression"], "Level_" + std::to_string(level));
        }
    }
}

}  // namespace
