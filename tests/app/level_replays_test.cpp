// Every shipped level is proven by its recorded replay, headless, through the game's own command line: a replay
// named NAME.json wins its level, NAME_lost.json loses it. The result line says so, and the same run twice ends
// with the same digest.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>

#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode;
    std::string output;
};

GameRun RunGame(const std::string& arguments) {
    const std::string command = std::string(GRIPLING_BINARY) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 1024> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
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
        const GameRun run = RunGame("--headless --until-outcome --replay " + entry.path().string());
        EXPECT_EQ(run.exitCode, 0) << entry.path();
        EXPECT_EQ(ResultField(run.output, "outcome"), losing ? "\"lost\"" : "\"won\"") << entry.path() << "\n"
                                                                                        << run.output;
    }
    EXPECT_GT(replays, 0) << "no replay under " << folder;
}

TEST(LevelReplaysTest, TheResultLineOfAnUnfinishedRunSaysPlayingAndTheSameRunGivesTheSameDigest) {
    gripling::test::TemporaryDirectory data;
    const std::string arguments = "--headless --frames 90 --data-dir " + data.Path().string();
    const GameRun first = RunGame(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(ResultField(first.output, "outcome"), "\"playing\"") << first.output;
    EXPECT_EQ(ResultField(first.output, "scene"), "\"Main\"");
    EXPECT_EQ(ResultField(first.output, "level"), "1");
    EXPECT_EQ(ResultField(first.output, "frame"), "null");
    const GameRun second = RunGame(arguments);
    EXPECT_EQ(ResultField(second.output, "digest"), ResultField(first.output, "digest"));
    EXPECT_NE(ResultField(first.output, "digest"), "");
}

// A run recorded straight into the main scene (not through the loading scene) keeps the level and the progress it
// started from: replayed on a machine with no saved progress, it plays the same level.
TEST(LevelReplaysTest, ARunRecordedInTheMainSceneReplaysItsLevelWhateverIsSaved) {
    gripling::test::TemporaryDirectory played, fresh, files;
    const std::string won = (fs::path(GRIPLING_CONTENT_DIR) / "replays" / "levels" / "Level01.json").string();
    // The first level won: the saved progress goes on with the second.
    ASSERT_EQ(ResultField(RunGame("--headless --until-outcome --replay " + won + " --data-dir " + played.Path().string())
                              .output,
                          "outcome"),
              "\"won\"");
    const std::string recording = (files.Path() / "main.json").string();
    const GameRun recorded =
        RunGame("--headless --scene Main --frames 30 --record " + recording + " --data-dir " + played.Path().string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_EQ(ResultField(recorded.output, "levelName"), "\"Level02\"") << recorded.output;
    const GameRun replayed = RunGame("--headless --replay " + recording + " --data-dir " + fresh.Path().string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(ResultField(replayed.output, "levelName"), "\"Level02\"") << replayed.output;
    EXPECT_EQ(ResultField(replayed.output, "level"), "2") << "the player's level number of the recorded run";
    EXPECT_EQ(ResultField(replayed.output, "digest"), ResultField(recorded.output, "digest")) << "the same run";
}

}  // namespace
