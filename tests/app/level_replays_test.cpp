// Every shipped level is proven by its recorded replay, headless, through the game's own command line: a replay
// named NAME.json wins its level, NAME_lost.json loses it. The result line says so, and the same run twice ends
// with the same digest.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

using GameRun = gripling::test::ShellOutcome;

GameRun RunGameQuietly(const std::string& arguments) {
    return gripling::test::RunShellCommand(std::string(GRIPLING_BINARY) + " " + arguments + " 2>/dev/null");
}

// The value of a field of the run's result line ("" when the line or the field is missing).
std::string ResultField(const std::string& output, const std::string& field) {
    std::smatch match;
    const std::regex line(R"(result: (\{.*\}))");
    if (!std::regex_search(output, match, line)) return "";
    const std::string json = match[1];
    const std::regex value("\"" + field + R"(":("[^"]*"|[^,}]*))");
    if (!std::regex_search(json, match, value)) return "";
    return match[1];
}

TEST(LevelReplaysTest, EveryLevelsReplayReachesItsOutcome) {
    const fs::path folder = fs::path(GRIPLING_CONTENT_DIR) / "replays" / "levels";
    int replays = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++replays;
        const bool losing = entry.path().stem().string().ends_with("_lost");
        const GameRun run = RunGameQuietly("--headless --until-outcome --replay " + entry.path().string());
        EXPECT_EQ(run.exitCode, 0) << entry.path();
        EXPECT_EQ(ResultField(run.output, "outcome"), losing ? "\"lost\"" : "\"won\"") << entry.path() << "\n"
                                                                                        << run.output;
    }
    EXPECT_GT(replays, 0) << "no replay under " << folder;
}

TEST(LevelReplaysTest, TheResultLineOfAnUnfinishedRunSaysPlayingAndTheSameRunGivesTheSameDigest) {
    gripling::test::TemporaryDirectory data;
    const std::string arguments = "--headless --frames 90 --data-dir " + data.Path().string();
    const GameRun first = RunGameQuietly(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(ResultField(first.output, "outcome"), "\"playing\"") << first.output;
    EXPECT_EQ(ResultField(first.output, "scene"), "\"Main\"");
    EXPECT_EQ(ResultField(first.output, "level"), "1");
    EXPECT_EQ(ResultField(first.output, "frame"), "null");
    const GameRun second = RunGameQuietly(arguments);
    EXPECT_EQ(ResultField(second.output, "digest"), ResultField(first.output, "digest"));
    EXPECT_NE(ResultField(first.output, "digest"), "");
}

}  // namespace
