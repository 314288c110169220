/*
 * Checks the analytics event log by sending events through a real SDK into a temporary folder and
 * reading the JSON lines back. A session opens with a start line at Start and closes with an end
 * line when the SDK object is destroyed, so the expected line counts depend on whether the object
 * is still alive when the file is read. The tests cover the fields of the events, odd input, calls
 * before Start, several sessions in one file and a writer killed in mid-run. The last test takes
 * the SDK from a running engine and keeps it after the engine has stopped.
 */
#include "platform/analytics/analytics_sdk.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/analytics/events_file_reader.h"
#include "tests/support/file_contents.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::ReadJsonLines;
using gripling::test::ReadBytes;
using gripling::test::ReadFinishedLines;
using gripling::test::TemporaryDirectory;
using gripling::test::WriteWholeFile;
using json = platform::Json;
using namespace platform::analytics;

// `text` matches `pattern`, where '9' stands for a decimal digit, 'f' for a lower-case hex digit.
bool Matches(const std::string& text, const std::string& pattern) {
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        // The expression is true on a mismatch. Only the shape is checked, so month 99 would pass
        // in a time, and a pattern cannot ask for a literal '9' or 'f'.
        if (pattern[i] == '9' ? !digit : pattern[i] == 'f' ? !(digit || (c >= 'a' && c <= 'f')) : c != pattern[i])
            return false;
    }
    return true;
}

TEST(AnalyticsSdkTest, EachEventIsOneJsonLineWithSessionSequenceAndTime) {
    TemporaryDirectory data;
    {
        // The inner scope destroys the SDK before the file is read, which adds the session_end
        // line.
        AnalyticsSdk sdk(data.Path());
        sdk.Start();
        sdk.DesignEvent("ADS:ShowInterstitial:OnFinished", 1.0f);
        sdk.DesignEvent("Game:Completed");
        sdk.DesignEvent("a:b:c", 2.5f);
        sdk.ProgressionEvent(ProgressionStatus::Complete, "Level_7", 1);
        sdk.ErrorEvent(ErrorSeverity::Critical, "out of \"memory\"");
        sdk.AdEvent(AdAction::Show, AdType::RewardedVideo, "LocalTestAds", "Coins3X");
        // A value cast from outside the named ad types must still give a line, with "undefined" as
        // its type.
        sdk.AdEvent(AdAction::Show, static_cast<AdType>(3), "LocalTestAds", "Odd");
        // The start line and seven events; the end line is not written yet.
        EXPECT_EQ(sdk.LinesWritten(), 8u);
    }
    const auto lines = ReadJsonLines(AnalyticsSdk::EventsFilePath(data.Path()));
    ASSERT_EQ(lines.size(), 9u);  // start, seven events, end

    const std::string session = lines[0]["session"];
    EXPECT_TRUE(Matches(session, "ffffffffffffffff")) << session;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["session"], session);
        // The sequence starts at 1 with session_start, while `i` starts at 0.
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_TRUE(Matches(lines[i]["time"], "9999-99-99T99:99:99.999Z")) << lines[i];
    }
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[1], json::parse(lines[1].dump()));
    // Takes the line by value, so erasing the common fields leaves `lines` intact. Comparing whole
    // objects afterwards also catches an extra field.
    const auto fields = [](json line) {
        for (const char* common : {"session", "seq", "time"}) line.erase(common);
        return line;
    };
    // JSON numbers compare by value, so an integer 1 here also matches 1.0 in the file.
    EXPECT_EQ(fields(lines[1]), json({{"event", "design"}, {"id", "ADS:ShowInterstitial:OnFinished"}, {"value", 1}}));
    EXPECT_EQ(fields(lines[2]), json({{"event", "design"}, {"id", "Game:Completed"}}));  // no value at all
    EXPECT_EQ(fields(lines[3]), json({{"event", "design"}, {"id", "a:b:c"}, {"value", 2.5}}));
    EXPECT_EQ(fields(lines[4]),
              json({{"event", "progression"}, {"status", "complete"}, {"progression", "Level_7"}, {"score", 1}}));
    EXPECT_EQ(fields(lines[5]), json({{"event", "error"}, {"severity", "critical"}, {"message", "out of \"memory\""}}));
    EXPECT_EQ(fields(lines[6]), json({{"event", "ad"},
                                      {"action", "show"},
                                      {"adType", "rewarded_video"},
                                      {"adSdkName", "LocalTestAds"},
                                      {"placement", "Coins3X"}}));
    EXPECT_EQ(lines[7]["adType"], "undefined");
    EXPECT_EQ(lines[8]["event"], "session_end");
}

TEST(AnalyticsSdkTest, OddTextsAndNumbersStillMakeValidLines) {
    TemporaryDirectory data;
    AnalyticsSdk sdk(data.Path());
    sdk.Start();
    // Neither 0xFF nor 0xFE can occur in UTF-8, so each becomes its own replacement character (EF
    // BF BD). The newline has to be escaped, or the event would span two lines.
    sdk.DesignEvent("bad \xff\xfe utf-8 and a\nnewline", 0.1f);
    // JSON has no NaN, so the value is expected as null and the line stays parseable.
    sdk.DesignEvent("not a number", std::nanf(""));
    sdk.ErrorEvent(ErrorSeverity::Error, std::string(100000, 'm'));
    // Read while the SDK is alive: the lines must already be in the file, and there are four of
    // them, the start and three events, with no end.
    const auto lines = ReadJsonLines(sdk.EventsFilePath());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["id"], "bad \xEF\xBF\xBD\xEF\xBF\xBD utf-8 and a\nnewline");
    EXPECT_EQ(lines[1]["value"], 0.1);  // the float's shortest decimal, not 0.10000000149...
    EXPECT_TRUE(lines[2]["value"].is_null());
    EXPECT_EQ(lines[3]["message"].get<std::string>().size(), AnalyticsSdk::kMaximumTextBytes);
}

TEST(AnalyticsSdkTest, EventsBeforeStartAreDroppedWithOneWarningAndStartTwiceKeepsTheSession) {
    TemporaryDirectory data;
    AnalyticsSdk sdk(data.Path());
    platform::log::Capture log;
    sdk.DesignEvent("early");
    sdk.DesignEvent("early again");
    // Dropped events must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(sdk.EventsFilePath()));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("before the SDK started"));

    sdk.Start();
    const std::string session = sdk.SessionId();
    EXPECT_TRUE(log.Contains("Analytics session " + session + " started"));
    sdk.Start();
    EXPECT_EQ(sdk.SessionId(), session);
    // A second Start that opened a new session would add another session_start line here.
    EXPECT_EQ(ReadFinishedLines(sdk.EventsFilePath()).size(), 1u);
}

TEST(AnalyticsSdkTest, SessionsAppendToTheSameFileWithNewIds) {
    TemporaryDirectory data;
    std::set<std::string> sessions;
    for (int run = 0; run < 2; ++run) {
        AnalyticsSdk sdk(data.Path());
        sdk.Start();
        sdk.DesignEvent("run", static_cast<float>(run));
        sessions.insert(sdk.SessionId());
    }
    EXPECT_EQ(sessions.size(), 2u);
    // Two runs of three lines: start, one event, end.
    EXPECT_EQ(ReadJsonLines(AnalyticsSdk::EventsFilePath(data.Path())).size(), 6u);
}

// A process killed while it sends events leaves only whole lines, and the next run appends after them.
TEST(AnalyticsSdkTest, AProcessKilledMidRunLeavesOnlyWholeLines) {
    TemporaryDirectory data;
    const auto file = AnalyticsSdk::EventsFilePath(data.Path());
    const pid_t child = fork();
    // A failed fork gives -1, and kill(-1, SIGKILL) further down would signal every process this
    // user may signal, so the test has to stop here.
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::log::SetEchoInfo(false);
        AnalyticsSdk sdk(data.Path());
        sdk.Start({1 << 20, 3});
        // The loop has no exit, so the child never falls through into the parent's checks. The 0
        // to 96 dots vary the line length, so that line ends fall at varying offsets in the file.
        for (int i = 0;; ++i) {
            sdk.DesignEvent("event:" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '.'),
                            static_cast<float>(i));
            sdk.ProgressionEvent(ProgressionStatus::Start, "Level_" + std::to_string(i), 1);
        }
    }
    // Let it write a good number of lines, then kill it wherever it is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        // The file may not exist yet; with an error code the size query reports that instead of
        // throwing, and the loop tries again.
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (!error && size > 200000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can write no more, so the bytes read below are final.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // A kill can cut a write short where it crosses a page (the kernel stops a killed writer between pages): the
    // file then ends in part of a line, which the next session drops before it writes. Every whole line is good.
    std::string bytes = ReadBytes(file);
    // Keeps everything up to the last newline: "a\nb" becomes "a\n". Without a newline, npos + 1
    // wraps to 0 and the whole text goes.
    if (!bytes.empty() && bytes.back() != '\n') bytes.erase(bytes.rfind('\n') + 1);
    // The trimmed text goes to a separate file, so the original keeps its torn end for the next
    // session to deal with.
    const std::filesystem::path whole = data.Path() / "whole_lines.jsonl";
    WriteWholeFile(whole, bytes);
    const auto killed = ReadJsonLines(whole);
    ASSERT_GT(killed.size(), 100u);
    for (std::size_t i = 0; i < killed.size(); ++i) {
        EXPECT_EQ(killed[i]["seq"], i + 1);
        EXPECT_EQ(killed[i]["session"], killed[0]["session"]);
    }
    EXPECT_EQ(killed.back().value("event", ""), killed.size() % 2 == 0 ? "design" : "progression");

    {
        AnalyticsSdk next(data.Path());
        next.Start();
    }
    const auto after = ReadJsonLines(file);
    // The new session adds just its start and its end. A torn end left in place would run into the
    // new session_start line and spoil it.
    ASSERT_EQ(after.size(), killed.size() + 2);
    EXPECT_EQ(after[killed.size()]["event"], "session_start");
}

class AnalyticsSdkEngineTest : public gripling::test::EngineTest {};

TEST_F(AnalyticsSdkEngineTest, TheEnginesSdkWritesIntoItsDataFolder) {
    StartEngine();
    auto sdk = AnalyticsSdk::ForCurrentEngine();
    // Asking again while the first pointer is held gives the same SDK, not a second session.
    EXPECT_EQ(sdk, AnalyticsSdk::ForCurrentEngine());
    sdk->Start();
    sdk->DesignEvent("hello", 1);
    EXPECT_EQ(sdk->EventsFilePath(), DataDirectory() / "analytics" / "events.jsonl");
    EXPECT_EQ(ReadFinishedLines(sdk->EventsFilePath()).size(), 2u);
    // Held past the engine, it still works and ends its session when let go.
    StopEngine();
    sdk->DesignEvent("after the engine", 1);
    // The path is copied first, because `sdk` is null after the reset.
    const auto path = sdk->EventsFilePath();
    sdk.reset();
    const auto lines = ReadJsonLines(path);
    // Start, "hello", the event sent after the engine stopped, and the end written when the last
    // pointer was released.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back()["event"], "session_end");
}

}  // namespace
