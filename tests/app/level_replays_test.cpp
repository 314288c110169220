// Every shipped level is proven by its recorded replay, headless, through the game's own command line: a replay
// named NAME.json wins the level NAME, NAME_lost.json loses it. Each replay is its own test case, so the cases
// run side by side. Every level of the list has a winning replay, and every level with a hazard a losing one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/engine_fixture.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = GRIPLING_CONTENT_DIR;
const fs::path kReplays = kContent / "replays" / "levels";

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

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The replay files' names without ".json", sorted.
std::vector<std::string> ReplayNames() {
    std::vector<std::string> names;
    if (!fs::is_directory(kReplays)) return names;
    for (const auto& entry : fs::directory_iterator(kReplays))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsLosing(const std::string& replay) { return replay.ends_with("_lost"); }
std::string LevelOf(const std::string& replay) {
    return IsLosing(replay) ? replay.substr(0, replay.size() - 5) : replay;
}

class LevelReplayTest : public testing::TestWithParam<std::string> {};

TEST_P(LevelReplayTest, ReachesItsOutcomeFromItsOwnLevel) {
    const std::string replay = GetParam();
    const fs::path file = kReplays / (replay + ".json");
    // The recording names its level by template, so that it stays valid when the list is reordered.
    const nlohmann::json recording = ReadJson(file);
    ASSERT_TRUE(recording.contains("start") && recording["start"].contains("level")) << file;
    EXPECT_EQ(recording["start"]["level"], LevelOf(replay)) << file;

    const GameRun run = RunGameQuietly("--headless --until-outcome --replay " + file.string());
    EXPECT_EQ(run.exitCode, 0) << file;
    EXPECT_EQ(ResultField(run.output, "outcome"), IsLosing(replay) ? "\"lost\"" : "\"won\"") << file << "\n"
                                                                                           << run.output;
    EXPECT_EQ(ResultField(run.output, "levelName"), "\"" + LevelOf(replay) + "\"") << run.output;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplayTest, testing::ValuesIn(ReplayNames()),
                         [](const testing::TestParamInfo<std::string>& replay) { return replay.param; });

TEST(LevelReplaysTest, EveryListedLevelHasAWinAndEveryLevelWithAHazardALoss) {
    const nlohmann::json list = ReadJson(kContent / "data" / "levels" / "LevelsContainer.json");
    const std::vector<std::string> names = ReplayNames();
    const std::set<std::string> replays(names.begin(), names.end());
    const auto& levels = list["m_LevelsGroup"][0]["_levels"];
    ASSERT_FALSE(levels.empty());
    for (const auto& entry : levels) {
        const std::string level = entry["template"];
        EXPECT_TRUE(replays.contains(level)) << "no winning replay " << (kReplays / (level + ".json"));
        std::ifstream in(kContent / "templates" / "levels" / (level + ".json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << level;
        const bool hazard = text.find("\"Spikes\"") != std::string::npos ||
                            text.find("\"LavaPool\"") != std::string::npos ||
                            text.find("\"FallingRock\"") != std::string::npos;
        if (hazard) {
            EXPECT_TRUE(replays.contains(level + "_lost")) << "no losing replay for " << level << ", which has hazards";
        }
    }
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

// A level chosen on the command line is played in testing mode, whatever the saved progress says: the result
// line names that level, by its number in the list as well as by its index and template.
TEST(LevelReplaysTest, TheResultLineOfAChosenLevelNamesThatLevel) {
    const nlohmann::json list = ReadJson(kContent / "data" / "levels" / "LevelsContainer.json");
    const auto& levels = list["m_LevelsGroup"][0]["_levels"];
    ASSERT_GE(levels.size(), 3u);
    gripling::test::TemporaryDirectory data;
    const GameRun run = RunGameQuietly("--headless --frames 30 --level 3 --data-dir " + data.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ResultField(run.output, "level"), "3") << run.output;
    EXPECT_EQ(ResultField(run.output, "levelIndex"), "2");
    EXPECT_EQ(ResultField(run.output, "levelName"), "\"" + levels[2]["template"].get<std::string>() + "\"");
}

// A run recorded straight into the main scene (not through the loading scene) keeps the level and the progress it
// started from: replayed on a machine with no saved progress, it plays the same level.
TEST(LevelReplaysTest, ARunRecordedInTheMainSceneReplaysItsLevelWhateverIsSaved) {
    gripling::test::TemporaryDirectory played, fresh, files;
    const std::string won = (fs::path(GRIPLING_CONTENT_DIR) / "replays" / "levels" / "Level01.json").string();
    // The first level won: the saved progress goes on with the second.
    ASSERT_EQ(ResultField(RunGameQuietly("--headless --until-outcome --replay " + won + " --data-dir " + played.Path().string())
                              .output,
                          "outcome"),
              "\"won\"");
    const std::string recording = (files.Path() / "main.json").string();
    const GameRun recorded =
        RunGameQuietly("--headless --scene Main --frames 30 --record " + recording + " --data-dir " + played.Path().string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_EQ(ResultField(recorded.output, "levelName"), "\"Level02\"") << recorded.output;
    const GameRun replayed = RunGameQuietly("--headless --replay " + recording + " --data-dir " + fresh.Path().string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(ResultField(replayed.output, "levelName"), "\"Level02\"") << replayed.output;
    EXPECT_EQ(ResultField(replayed.output, "level"), "2") << "the player's level number of the recorded run";
    EXPECT_EQ(ResultField(replayed.output, "digest"), ResultField(recorded.output, "digest")) << "the same run";
}

// A replay watched in a window is the recorded run frame for frame: the same digest as headless. The shaft's camera
// follows the creature, so a frame of another length would aim the taps elsewhere.
TEST(LevelReplaysTest, AReplayInAWindowIsTheHeadlessRun) {
    const std::string replay = (kReplays / "Level18.json").string();
    const std::string frames = " --frames 300 --replay " + replay;
    const GameRun headless = RunGameQuietly("--headless" + frames);
    // The GL driver keeps memory past the end of a windowed run; under the sanitizers that is not ours to report.
    const GameRun windowed = gripling::test::RunShellCommand(
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
        std::string(GRIPLING_BINARY) + frames + " 2>/dev/null");
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(ResultField(headless.output, "digest"), "");
    EXPECT_EQ(ResultField(windowed.output, "digest"), ResultField(headless.output, "digest")) << windowed.output;
    EXPECT_EQ(ResultField(windowed.output, "outcome"), ResultField(headless.output, "outcome"));
}

// Where the game runs from does not change a run: the same replay from a copy of the content in a folder of another
// name length (which moves everything the game allocates at start-up) ends with the same digest. Bullet orders
// nodes of its broadphase by address; with the C library's heap a longer path lost the crumbling stairs' replay.
TEST(LevelReplaysTest, AReplayEndsTheSameWhereverTheContentLies) {
    gripling::test::TemporaryDirectory folder;
    const fs::path copy = folder.Path() / "a folder with a much longer name than the checkout's" / "content";
    fs::create_directories(copy.parent_path());
    fs::copy(kContent, copy, fs::copy_options::recursive);
    for (const std::string level : {"Level09", "Level26"}) {
        const std::string replay = " --headless --until-outcome --replay " + (kReplays / (level + ".json")).string();
        const GameRun here = RunGameQuietly(replay);
        const GameRun there = RunGameQuietly("--content \"" + copy.string() + "\"" + replay);
        EXPECT_NE(ResultField(here.output, "digest"), "") << level;
        EXPECT_EQ(ResultField(there.output, "digest"), ResultField(here.output, "digest")) << level;
    }
}

}  // namespace
