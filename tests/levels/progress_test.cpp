// The level progress: how it advances, the random levels after the last one, and what survives a restart.
#include <map>
#include <set>

#include "framework/di/di_container.h"
#include "levels/levels_container.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "tests/levels/levels_test.h"

namespace gripling::test {
namespace {

using Data = Main::Levels::LevelsData::Data;

class ProgressTest : public LevelsTest {};

TEST_F(ProgressTest, WinsWalkTheListInOrderThenDrawAtRandomFromTheFirstRandomLevelOn) {
    LoadGame();
    auto& progress = levelsData();
    progress.LevelCompleted();
    EXPECT_EQ(progress.data(), (Data{1, 2, false}));
    progress.LevelCompleted();
    EXPECT_EQ(progress.data(), (Data{2, 3, false}));
    // Winning the last level switches to random play in the same win: startRandomLevel 1 of 3 levels, the last
    // one (2) just won, so the draw is from [1, 2).
    progress.LevelCompleted();
    EXPECT_EQ(progress.data(), (Data{1, 4, true}));
    // From level 1 (= startRandomLevel) the draw is from [2, 3).
    progress.LevelCompleted();
    EXPECT_EQ(progress.data(), (Data{2, 5, true}));
}

TEST_F(ProgressTest, TheRandomChoiceKeepsItsRangesAndNeverRepeatsTheLevelJustWon) {
    LoadGame();
    struct Case {
        int startRandomLevel, lastIdLevel, totalLevels;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {3, 6, 10, {3, 4, 5, 7, 8, 9}},   // both sides of the level just won
        {3, 3, 10, {4, 5, 6, 7, 8, 9}},   // the last won is the first random level
        {3, 9, 10, {3, 4, 5, 6, 7, 8}},   // the last of the list
        {0, 1, 2, {0}},                   // two levels alternate
        {0, 0, 2, {1}},
        {0, 0, 1, {0}},                   // a list of one
    };
    for (const Case& test : cases) {
        std::map<int, int> drawn;
        for (int draw = 0; draw < 2000; ++draw)
            ++drawn[Main::Levels::DrawRandomLevel(test.startRandomLevel, test.lastIdLevel, test.totalLevels)];
        std::set<int> seen;
        for (const auto& [level, count] : drawn) seen.insert(level);
        EXPECT_EQ(seen, test.allowed) << "start " << test.startRandomLevel << ", last " << test.lastIdLevel;
        if (test.startRandomLevel == 3 && test.lastIdLevel == 6) {
            // Each range is chosen with chance one half, whatever its size: 3, 4, 5 together about 1000 of 2000.
            const int low = drawn[3] + drawn[4] + drawn[5];
            EXPECT_NEAR(low, 1000, 120);
        }
    }
}

TEST_F(ProgressTest, TheProgressSurvivesARestartAndACorruptFileGivesTheDefaultWithItsBytesKeptAside) {
    LoadGame();
    levelsData().LevelCompleted();
    StopEngine();
    LoadGame();
    EXPECT_EQ(levelsData().data(), (Data{1, 2, false}));
    EXPECT_EQ(PlacedLevel(), "SpikeRoom");
    StopEngine();

    WriteProgress("{\"LevelsData.0\": {\"idLevel\": 1, \"playerLev");
    LoadGame();
    EXPECT_EQ(levelsData().data(), (Data{0, 1, false}));
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ProgressFile().parent_path()))
        keptAside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(keptAside, 1);
}

// A saved progress comes from outside (an older game with a longer list, an edited file): a level it names that
// the list does not hold, or a level number below the first, is brought into the list with a warning, so a level
// is always placed. The list here holds three levels: KeyRoom, SpikeRoom, KeyRoom.
TEST_F(ProgressTest, ASavedProgressOutsideTheListPlaysALevelOfTheList) {
    struct Case {
        const char* saved;
        Data expected;
        const char* placed;
    };
    const Case cases[] = {
        {"{\"idLevel\": 7, \"playerLevel\": 12, \"randomLevels\": true}", {2, 12, true}, "KeyRoom"},  // the last
        {"{\"idLevel\": 3, \"playerLevel\": 4, \"randomLevels\": false}", {2, 4, false}, "KeyRoom"},
        {"{\"idLevel\": -2, \"playerLevel\": 5, \"randomLevels\": false}", {0, 5, false}, "KeyRoom"},  // the first
        {"{\"idLevel\": 1, \"playerLevel\": -3, \"randomLevels\": false}", {1, 1, false}, "SpikeRoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        WriteProgress(std::string("{\"LevelsData.0\": ") + c.saved + "}");
        platform::log::Capture log;
        LoadGame();
        EXPECT_EQ(levelsData().data(), c.expected);
        EXPECT_EQ(PlacedLevel(), c.placed);
        EXPECT_TRUE(log.Contains("the saved progress")) << "a warning says what was changed";
        StopEngine();
    }
}

}  // namespace
}  // namespace gripling::test
