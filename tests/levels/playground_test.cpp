// A level outside the game: a room placed by a scene of its own, with no game manager (the sandbox, the
// showcase rooms). A room without an exit door plays and is never won; a win or a loss is recorded for the run
// with one warning line and nothing fails. The game's level list still needs a door in every level.
#include "character/character_destroyer.h"
#include "framework/di/di_container.h"
#include "levels/level_list_check.h"
#include "levels/levels_container.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "tests/levels/levels_test.h"

namespace gripling::test {
namespace {

using Engine::DI::DIContainer;
using Main::Levels::RunOutcome;

class PlaygroundTest : public LevelsTest {
protected:
    // No game manager and no test recorder: the scene is on its own.
    void SetUp() override {
        LevelsTest::SetUp();
        DIContainer::ResetSingleton<Engine::IMakeFailed>();
    }

    static int Count(const platform::log::Capture& capture, platform::log::Level level) {
        int count = 0;
        for (const auto& line : capture.Lines()) count += line.level == level ? 1 : 0;
        return count;
    }
};

TEST_F(PlaygroundTest, ARoomWithoutADoorPlaysAndIsNeverWon) {
    platform::log::Capture capture;
    LoadGame("PlaygroundDoorlessRoom");
    const platform::Vector3 start = mover().Position();
    Tap({4, -3, 0});  // the right wall
    StepSeconds(2);
    Tap({0, 5.5f, 0});  // the ceiling, where a door would be
    StepSeconds(3);
    EXPECT_GT(glm::distance(mover().Position(), start), 1.0f) << "the taps moved the creature";
    EXPECT_EQ(outcome().outcome(), RunOutcome::Playing);
    EXPECT_EQ(Count(capture, platform::log::Level::Error), 0) << testing::PrintToString(capture.Texts());
    EXPECT_EQ(Count(capture, platform::log::Level::Warning), 0) << testing::PrintToString(capture.Texts());
}

TEST_F(PlaygroundTest, WithoutAGameManagerTheFirstOutcomeIsRecordedWithOneWarningAndTheNextIsIgnored) {
    const struct {
        const char* name;
        bool win;  // through the door, or else on the spikes
        RunOutcome::Outcome expected;
        const char* warning;
    } cases[] = {
        {"lost on the spikes", false, RunOutcome::Lost, "the creature was lost"},
        {"won through the door", true, RunOutcome::Won, "the level was won"},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        platform::log::Capture capture;
        LoadGame("PlaygroundSpikeRoom");
        if (run.win)
            WinByDoor();
        else
            LoseOnSpike();
        ASSERT_EQ(outcome().outcome(), run.expected);
        const auto frame = outcome().outcomeFrame();
        EXPECT_EQ(Count(capture, platform::log::Level::Error), 0) << testing::PrintToString(capture.Texts());
        ASSERT_EQ(Count(capture, platform::log::Level::Warning), 1) << testing::PrintToString(capture.Texts());
        EXPECT_TRUE(capture.Contains(run.warning)) << testing::PrintToString(capture.Texts());
        EXPECT_TRUE(capture.Contains("no game manager")) << testing::PrintToString(capture.Texts());

        // Another outcome after the first changes nothing and says nothing.
        DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed();
        DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted();
        Step();
        EXPECT_EQ(outcome().outcome(), run.expected);
        EXPECT_EQ(outcome().outcomeFrame(), frame);
        EXPECT_EQ(Count(capture, platform::log::Level::Warning), 1);
        StopEngine();
    }
}

TEST_F(PlaygroundTest, ALossStillTakesTheCreatureApart) {
    LoadGame("PlaygroundSpikeRoom");
    LoseOnSpike();
    auto destroyer = engine().FindObjectOfType<Main::Control::CharacterDestroyer>();
    ASSERT_TRUE(destroyer);
    EXPECT_FALSE(destroyer->IsLive());
}

TEST_F(PlaygroundTest, EveryLevelOfTheListNeedsAnExitDoor) {
    LoadGame("PlaygroundDoorlessRoom");
    const auto list = platform::AssetDatabase::Current().Load<Main::Levels::LevelsContainer>("DoorlessLevels");
    ASSERT_TRUE(list);
    const auto problems = Main::Levels::CheckLevelList(*list, "DoorlessLevels");
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    for (const char* expected : {"templates/levels/DoorlessRoom.json: ", "\"DoorlessLevels\" (m_LevelsGroup[0]._levels[1])",
                                 "has no exit door"})
        EXPECT_NE(problems[0].find(expected), std::string::npos) << expected << " in " << problems[0];
    // A list whose every level has its door passes.
    const auto game = platform::AssetDatabase::Current().Load<Main::Levels::LevelsContainer>("LevelsContainer");
    EXPECT_EQ(Main::Levels::CheckLevelList(*game, "LevelsContainer"), std::vector<std::string>{});
}

}  // namespace
}  // namespace gripling::test
