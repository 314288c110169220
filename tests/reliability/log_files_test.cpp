// The files the game appends to across runs: the log never grows without bound and neither it nor the analytics
// file follows a symbolic link planted in its place; a logged line stays one line.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics/events_file.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;

using gripling::test::ReadBytes;
using gripling::test::ReadLines;


class LogFileTest : public ::testing::Test {
protected:
    // The log's destination belongs to the process, not to the fixture. It is changed here, while
    // `folder` still exists, because members are destroyed after TearDown.
    void TearDown() override { platform::log::OpenFile(""); }
    gripling::test::TemporaryDirectory folder;
    fs::path log = folder.Path() / "gripling.log";
};

TEST_F(LogFileTest, GrowsToItsLimitThenRotatesKeepingTheNewestLines) {
    // Keeps 200 lines off the console. The echo is switched back on before the first check, since
    // a failing ASSERT returns at once and would leave it off for later tests.
    platform::log::SetEchoInfo(false);
    platform::log::OpenFile(log.string(), {1000, 2});
    // The lines come to 4290 bytes, more than three files of 1000 can hold, so the oldest have to
    // be dropped.
    for (int i = 0; i < 200; ++i) platform::log::Info("line number " + std::to_string(i));
    platform::log::SetEchoInfo(true);
    ASSERT_TRUE(fs::exists(log.string() + ".2"));
    EXPECT_FALSE(fs::exists(log.string() + ".3"));
    std::vector<std::string> kept;
    // Oldest file first, so that `kept` ends up in the order the lines were logged.
    for (const std::string& file : {log.string() + ".2", log.string() + ".1", log.string()}) {
        EXPECT_LE(fs::file_size(file), 1000u) << file;
        for (const auto& line : ReadLines(file)) kept.push_back(line);
    }
    ASSERT_FALSE(kept.empty());
    // If 130 lines remain, the first must be number 70 and the last 199: no gap and nothing newer
    // lost between files.
    const int first = 200 - static_cast<int>(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], "info: line number " + std::to_string(first + static_cast<int>(i)));
}

TEST_F(LogFileTest, ALogGrownPastItsLimitInEarlierRunsIsRotatedWhenOpened) {
    // 5000 characters and a line break make the 5001 bytes expected in the rotated file, which is
    // moved whole, not trimmed to the limit.
    std::ofstream(log) << std::string(5000, 'x') << '\n';
    platform::log::OpenFile(log.string(), {1000, 3});
    platform::log::Warning("the new run");
    EXPECT_EQ(fs::file_size(log.string() + ".1"), 5001u);
    EXPECT_EQ(ReadLines(log), std::vector<std::string>{"warning: the new run"});
}

TEST_F(LogFileTest, ALinkInPlaceOfTheLogIsNotFollowed) {
    const fs::path target = folder.Path() / "someone-elses-file";
    std::ofstream(target) << "precious\n";
    fs::create_symlink(target, log);
    // Has to exist before OpenFile, which is where the complaint is logged.
    platform::log::Capture capture;
    platform::log::OpenFile(log.string());
    platform::log::Warning("a line");
    EXPECT_EQ(ReadBytes(target), "precious\n");
    EXPECT_TRUE(capture.Contains("cannot open the log file " + log.string() + " (it is a symbolic link)"))
        << ::testing::PrintToString(capture.Texts());
}

TEST_F(LogFileTest, AMessageWithNewlinesIsWrittenAsOneLine) {
    platform::log::OpenFile(log.string());
    // Written raw, the line break would forge an error line, and the escape sequence at the end
    // would clear a terminal showing the log.
    platform::log::Warning("first\nerror: a line that was never logged\r\x1b[2J");
    EXPECT_EQ(ReadLines(log), std::vector<std::string>{"warning: first\\nerror: a line that was never logged\\r\\x1B[2J"});
}

TEST(AnalyticsFileLinkTest, ALinkInPlaceOfTheEventsFileIsNotFollowedNorCut) {
    gripling::test::TemporaryDirectory folder;
    const fs::path target = folder.Path() / "someone-elses-file";
    // Its last line is unfinished: opening the events file through the link would cut it off.
    std::ofstream(target) << "precious\nunfinished";
    const fs::path events = folder.Path() / "events.jsonl";
    fs::create_symlink(target, events);
    platform::log::Capture capture;
    platform::analytics::EventsFile file({events, 1 << 20, 3});
    // The refused link does not make the constructor throw; it shows as a failed Append and a
    // logged message.
    EXPECT_FALSE(file.Append("{\"event\": 1}"));
    EXPECT_EQ(ReadBytes(target), "precious\nunfinished");
    EXPECT_TRUE(capture.Contains("it is a symbolic link")) << ::testing::PrintToString(capture.Texts());
}

}  // namespace
