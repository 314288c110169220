/*
 * Runs EventsFile against real files in a temporary folder and then reads the bytes or lines back
 * from disk. The options are given in the order path, size limit in bytes and number of rotated
 * files to keep. Tests about rotation use tiny limits; the others use 1 MiB, so that no rotation
 * disturbs what they check.
 */
#include "platform/analytics/events_file.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/analytics/events_file_reader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

using gripling::test::ReadBytes;
using gripling::test::ReadFinishedLines;
using gripling::test::TemporaryDirectory;
using gripling::test::WriteWholeFile;
using platform::analytics::EventsFile;
using platform::analytics::EventsFileOptions;

TEST(EventsFileTest, RotatesBySizeKeepingTheNewestLinesInOrder) {
    TemporaryDirectory folder;
    const auto path = folder.Path() / "events.jsonl";
    {
        // The 60 lines take 10 * 14 + 50 * 15 = 890 bytes with their newlines, so at 300 bytes a
        // file they need at least three files. The inner scope ends the first instance before the
        // path is opened again.
        EventsFile file({path, 300, 2});
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(file.Append("line number " + std::to_string(i)));
    }
    EventsFile reopened({path, 300, 2});
    ASSERT_TRUE(std::filesystem::exists(reopened.RotatedPath(2)));
    EXPECT_FALSE(std::filesystem::exists(reopened.RotatedPath(3)));

    std::vector<std::string> kept;
    // A higher number is an older file, so this order gives the lines as they were appended.
    for (const auto& file : {reopened.RotatedPath(2), reopened.RotatedPath(1), path}) {
        EXPECT_LE(std::filesystem::file_size(file), 300u) << file;
        for (auto& line : ReadFinishedLines(file)) kept.push_back(line);
    }
    // Whatever was dropped is the oldest; what is kept runs on without a gap up to the last line.
    ASSERT_GT(kept.size(), 10u);
    // With 45 lines kept, for example, the first must be number 15.
    const int first = 60 - static_cast<int>(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], "line number " + std::to_string(first + int(i)));
}

TEST(EventsFileTest, WithoutKeptFilesTheOldFileIsDropped) {
    TemporaryDirectory folder;
    const auto path = folder.Path() / "events.jsonl";
    EventsFile file({path, 100, 0});
    // These lines come to 410 bytes, several times the limit of 100.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(file.Append("0123456789 " + std::to_string(i)));
    EXPECT_LE(std::filesystem::file_size(path), 100u);
    EXPECT_FALSE(std::filesystem::exists(file.RotatedPath(1)));
    EXPECT_EQ(ReadFinishedLines(path).back(), "0123456789 29");
}

// A line cut short by a power loss is removed when the file is opened again; whole lines stay.
TEST(EventsFileTest, OpeningCutsATornTailBackToTheLastWholeLine) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        bool torn;
    };
    const std::string longTorn(10000, 'x');  // longer than one block of the backward scan
    const Case cases[] = {
        {"whole lines stay", "a\nb\n", "a\nb\nnew\n", false},
        {"torn tail", "a\nb\n{\"sess", "a\nb\nnew\n", true},
        {"only a torn line", "{\"sess", "new\n", true},
        {"long torn tail", "a\n" + longTorn, "a\nnew\n", true},
        {"empty file", "", "new\n", false},
    };
    for (const auto& c : cases) {
        TemporaryDirectory folder;
        const auto path = folder.Path() / "events.jsonl";
        WriteWholeFile(path, c.before);
        // The capture starts before the file is opened, because the cut and its warning happen on
        // opening.
        platform::log::Capture log;
        {
            EventsFile file({path, 1 << 20, 3});
            ASSERT_TRUE(file.Append("new")) << c.name;
        }
        EXPECT_EQ(ReadBytes(path), c.after) << c.name;
        EXPECT_EQ(log.Contains("unfinished line"), c.torn) << c.name;
    }
}

TEST(EventsFileTest, RefusesLinesWithNewlinesAndReportsAnUnusablePathOnce) {
    TemporaryDirectory folder;
    {
        EventsFile file({folder.Path() / "events.jsonl", 1 << 20, 3});
        EXPECT_FALSE(file.Append("two\nlines"));
        EXPECT_TRUE(file.Append("one line"));
        // Read while the file is still open: an appended line must be on disk by the time Append
        // returns.
        EXPECT_EQ(ReadBytes(file.Path()), "one line\n");
    }
    // A folder where the file should be.
    std::filesystem::create_directories(folder.Path() / "blocked.jsonl");
    platform::log::Capture log;
    EventsFile blocked({folder.Path() / "blocked.jsonl", 1 << 20, 3});
    EXPECT_FALSE(blocked.IsOpen());
    EXPECT_FALSE(blocked.Append("a"));
    EXPECT_FALSE(blocked.Append("b"));
    // Opening and two failed appends together give one warning, so a broken path does not flood
    // the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::log::Level::Warning);
    EXPECT_NE(log.Lines()[0].text.find("blocked.jsonl"), std::string::npos);
}

}  // namespace
