// The two analytics loggers: the log lines of EventsDebug and what AnalyticsSdkEvents hands the SDK.
#include <functional>

#include <gtest/gtest.h>

#include "apps/analytics_sdk_events.h"
#include "apps/events_debug.h"
#include "platform/core/log.h"
#include "tests/platform/analytics/events_file_reader.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace apps;
using json = platform::Json;

// Colons become slashes in event, session, progression and product names, while error messages and
// ad placements keep theirs: "disk: full" and "On:Finished" come out unchanged.
TEST(EventsDebugTest, WritesOneLinePerEventWithColonsInNamesAsSlashes) {
    platform::log::Capture log;
    EventsDebug logger;
    // The call is stored, not made, while the table is built, so the loop can clear the log right
    // before each one and tie exactly one line to it.
    struct Case {
        std::function<void()> send;
        const char* line;
    };
    // Numbers are expected in their short form, so 0.1f reads 0.1 and 1 has no decimals. An enum
    // value without a name, such as AdType 3 or ErrorSeverity 9, is written as its number.
    const Case cases[] = {
        {[&] { logger.CustomEvent("ADS:ShowRewardedVideo:Coins3X", 1); },
         "Design-Event, Event name: ADS/ShowRewardedVideo/Coins3X, value: 1"},
        {[&] { logger.CustomEvent("a:b:c", 2.5f); }, "Design-Event, Event name: a/b/c, value: 2.5"},
        {[&] { logger.CustomEvent("tiny", 0.1f); }, "Design-Event, Event name: tiny, value: 0.1"},
        {[&] { logger.SessionEvent("Game:1", SessionStatue::Completed); },
         "Session-Event, session name: Game/1, statue: Completed"},
        {[&] { logger.ProgressEvent(ProgressionStatus::Fail, "Level_3", 1); },
         "Progress-Event, ProgressionStatus: Fail, progression: Level_3, score: 1"},
        {[&] { logger.ProgressEvent(ProgressionStatus::Start, "World:2", -4); },
         "Progress-Event, ProgressionStatus: Start, progression: World/2, score: -4"},
        {[&] { logger.ErrorEvent(ErrorSeverity::Critical, "disk: full"); },
         "Error-Event, Severity: Critical, message: disk: full"},
        {[&] { logger.IAPEvent("pack:gold", 4.99f); }, "IAP-Event, productIAPID: pack/gold, price: 4.99"},
        {[&] { logger.AdEvent(AdType::Interstitial, "On:Finished"); },
         "Ads-Event, Type: Interstitial, Placement: On:Finished"},
        {[&] { logger.AdEvent(static_cast<AdType>(3), "Odd"); }, "Ads-Event, Type: 3, Placement: Odd"},
        {[&] { logger.ErrorEvent(static_cast<ErrorSeverity>(9), "x"); }, "Error-Event, Severity: 9, message: x"},
    };
    // The constructor's own line has to be checked here, because the loop clears the log before
    // its first event.
    ASSERT_EQ(log.Texts(), std::vector<std::string>{"Events is initialized"});
    for (const auto& c : cases) {
        log.Clear();
        c.send();
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, platform::log::Level::Info);
    }
}

class AnalyticsSdkEventsTest : public gripling::test::EngineTest {
protected:
    // Sends through a new logger on the engine's SDK and returns the event lines without their common fields.
    std::vector<json> Forwarded(const std::function<void(AnalyticsSdkEvents&)>& send) {
        StartEngine();
        AnalyticsSdkEvents logger;
        EXPECT_TRUE(logger.sdk().IsStarted());
        send(logger);
        std::vector<json> events;
        for (auto line : gripling::test::ReadJsonLines(logger.sdk().EventsFilePath())) {
            if (line["event"] == "session_start") continue;
            // `line` is a copy of the parsed object, so erasing from it changes only what is
            // returned.
            for (const char* common : {"session", "seq", "time"}) line.erase(common);
            events.push_back(line);
        }
        return events;
    }
};

// The colons reach the SDK as they are, unlike in the debug log, where they turn into slashes.
TEST_F(AnalyticsSdkEventsTest, ForwardsEachEventToTheSdk) {
    const auto events = Forwarded([](AnalyticsSdkEvents& logger) {
        logger.CustomEvent("a:b:c", 2.5f);
        logger.SessionEvent("Game", SessionStatue::Completed);
        logger.SessionEvent("Game", SessionStatue::Started);
        logger.IAPEvent("gold_pack", 4.99f);
        logger.ProgressEvent(ProgressionStatus::Complete, "Level_7", 1);
        logger.ErrorEvent(ErrorSeverity::Warning, "low: memory");
        logger.AdEvent(AdType::RewardedVideo, "Coins3X");
    });
    // The SDK gets session and purchase events as design events: the session's name and statue are
    // joined to "Game:Completed" with no value, and the product gets the prefix "IAP:" with its
    // price as the value. The price is sent as 4.99f, which is really about 4.98999977, but 4.99
    // is expected in the file.
    const std::vector<json> expected = {
        {{"event", "design"}, {"id", "a:b:c"}, {"value", 2.5}},
        {{"event", "design"}, {"id", "Game:Completed"}},
        {{"event", "design"}, {"id", "Game:Started"}},
        {{"event", "design"}, {"id", "IAP:gold_pack"}, {"value", 4.99}},
        {{"event", "progression"}, {"status", "complete"}, {"progression", "Level_7"}, {"score", 1}},
        {{"event", "error"}, {"severity", "warning"}, {"message", "low: memory"}},
        {{"event", "ad"},
         {"action", "show"},
         {"adType", "rewarded_video"},
         {"adSdkName", kDefaultAdNetworkName},
         {"placement", "Coins3X"}},
    };
    EXPECT_EQ(events, expected);
}

// Numbers without a member on either side become the SDK's undefined kinds.
TEST_F(AnalyticsSdkEventsTest, ConvertsEnumsByNumber) {
    // Each loop runs from one below zero to one past the last known number, so both ends of every
    // conversion are covered. For progression, -1 and 0 give undefined, 1 start, 2 complete, 3
    // fail and 4 undefined again.
    const auto events = Forwarded([](AnalyticsSdkEvents& logger) {
        for (int number : {-1, 0, 1, 2, 3, 4}) logger.ProgressEvent(static_cast<ProgressionStatus>(number), "p", 1);
        for (int number : {-1, 0, 1, 2, 3, 4, 5, 6}) logger.ErrorEvent(static_cast<ErrorSeverity>(number), "e");
        for (int number : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) logger.AdEvent(static_cast<AdType>(number), "a");
    });
    std::vector<std::string> statuses, severities, adTypes;
    // Sorting the events by kind keeps their sending order, so position n in a list belongs to the
    // n-th number of its loop. An undefined value is still written as an event; if it were
    // dropped, the later entries would move up.
    for (const auto& event : events) {
        if (event["event"] == "progression") statuses.push_back(event["status"]);
        if (event["event"] == "error") severities.push_back(event["severity"]);
        if (event["event"] == "ad") adTypes.push_back(event["adType"]);
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"undefined", "undefined", "start", "complete", "fail", "undefined"}));
    EXPECT_EQ(severities, (std::vector<std::string>{"undefined", "undefined", "debug", "info", "warning", "error",
                                                    "critical", "undefined"}));
    // The ad types have gaps: 2 is the rewarded video, 3 has no kind, and 4, 5 and 6 are
    // interstitial, offer wall and banner.
    EXPECT_EQ(adTypes, (std::vector<std::string>{"undefined", "undefined", "undefined", "rewarded_video", "undefined",
                                                 "interstitial", "offer_wall", "banner", "undefined"}));
}

TEST_F(AnalyticsSdkEventsTest, UsesTheAdNetworkNameItIsGiven) {
    StartEngine();
    AnalyticsSdkEvents logger("OtherNetwork", {});
    logger.AdEvent(AdType::Banner, "Main");
    const auto lines = gripling::test::ReadJsonLines(logger.sdk().EventsFilePath());
    // The session's opening line comes first and the ad second, so the ad is at index 1.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["adSdkName"], "OtherNetwork");
}

}  // namespace
