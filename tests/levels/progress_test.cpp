// The level progress: how it advances, the random levels after the last one, and what survives a restart.
#include <map>
#include <set>

#include "framework/di/di_container.h"
#include "levels/levels_container.h"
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

}  // namespace
}  // namespace gripling::test
