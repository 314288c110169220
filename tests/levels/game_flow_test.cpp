// The life of a level through the engine: loading hands over to Main, the level is placed and started, won
// through the door with the key or lost on a spike, and a reload plays the next level or the same one again.
#include "framework/di/di_container.h"
#include "input/controller_inputs.h"
#include "levels/game_manager.h"
#include "levels/game_scenes.h"
#include "platform/content/field_codec.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/replay.h"
#include "tests/levels/levels_test.h"
#include "tests/support/file_contents.h"

namespace gripling::test {
namespace {

using Main::Levels::RunOutcome;

// Adds nothing to its base, so each case brings the engine up itself. Whatever decides the level
// (saved progress, the testing level, a recording or a replay) is set before LoadGame.
class GameFlowTest : public LevelsTest {};

using gripling::test::ReadBytes;

TEST_F(GameFlowTest, LoadingHandsOverToMainWhichPlacesAndStartsTheFirstLevel) {
    LoadGame("Loading");
    EXPECT_EQ(engine().ActiveScene().name(), "Main");
    EXPECT_EQ(PlacedLevel(), "KeyRoom");
    EXPECT_TRUE(GameManager::isPlaying());
    EXPECT_TRUE(Input::ControllerInputs::s_EnableInputs);
    // The player's level counts from 1 and the level index from 0, so the first level is 1 and 0.
    EXPECT_EQ(outcome().playerLevel(), 1);
    EXPECT_EQ(outcome().levelIndex(), 0);
}

TEST_F(GameFlowTest, AWinThroughTheDoorAdvancesAndSavesTheProgressAndTheReloadPlaysTheNextLevel) {
    LoadGame("Loading");  // as the game starts: the ads and analytics layer is up after the first scene
    WinByDoor();
    ASSERT_TRUE(GameManager::isCompleted());
    EXPECT_FALSE(GameManager::isPlaying());
    EXPECT_FALSE(Input::ControllerInputs::s_EnableInputs);
    EXPECT_EQ(outcome().outcome(), RunOutcome::Won);
    // The fields are idLevel, playerLevel and randomLevels: the win moved the first level's 0 and
    // 1 on to 1 and 2.
    EXPECT_EQ(levelsData().data(), (Main::Levels::LevelsData::Data{1, 2, false}));
    // Checked in the file before the reload, so the win itself has to save and not the next scene
    // load.
    EXPECT_EQ(platform::Json::parse(ReadProgressFile())["LevelsData.0"]["playerLevel"], 2) << ReadProgressFile();

    GameScenes::ReloadScene();
    Step(2);
    EXPECT_EQ(PlacedLevel(), "SpikeRoom");
    EXPECT_TRUE(GameManager::isPlaying()) << "the new scene's manager cleared the flags and the level started";

    // The analytics events carry the number of the level played: the completion is sent before the advance.
    StopEngine();
    // Read once the engine has stopped, so events written during shutdown count too.
    const std::string events = ReadBytes(DataDirectory() / "analytics" / "events.jsonl");
    // Each text must match character for character, field order and spacing included. The closing
    // quote keeps Level_1 from matching Level_10.
    for (const char* expected : {R"("status":"start","progression":"Level_1")", R"("status":"complete","progression":"Level_1")",
                                 R"("status":"start","progression":"Level_2")"})
        EXPECT_NE(events.find(expected), std::string::npos) << expected << " in\n" << events;
}

TEST_F(GameFlowTest, ALossOnASpikeKeepsTheProgressAndARetryPlaysTheSameLevel) {
    // Index 1 is SpikeRoom. The values differ from a new game's, so a loss that reset the progress
    // would show as well as one that advanced it.
    WriteProgress(R"({"LevelsData.0": {"idLevel": 1, "playerLevel": 2, "randomLevels": false}})");
    LoadGame();
    ASSERT_EQ(PlacedLevel(), "SpikeRoom");
    LoseOnSpike();
    ASSERT_TRUE(GameManager::isFailed());
    EXPECT_EQ(outcome().outcome(), RunOutcome::Lost);
    EXPECT_EQ(levelsData().data(), (Main::Levels::LevelsData::Data{1, 2, false}));
    GameScenes::ReloadScene();
    Step(2);
    EXPECT_EQ(PlacedLevel(), "SpikeRoom");
}

TEST_F(GameFlowTest, TheFirstOutcomeStandsAndASecondWinOrLossIsIgnored) {
    LoadGame();
    // Both are called directly with no frame in between, so the first outcome has to block the
    // later calls at once.
    auto failed = Engine::DI::DIContainer::GetAsSingle<Engine::IMakeFailed>();
    auto completed = Engine::DI::DIContainer::GetAsSingle<Engine::IMakeCompleted>();
    completed->MakeCompleted();
    failed->MakeFailed();  // a spike touched during the finish walk
    failed->MakeFailed();
    completed->MakeCompleted();
    EXPECT_TRUE(GameManager::isCompleted());
    EXPECT_FALSE(GameManager::isFailed());
    // A new game starts at 1, so a second counted win would give 3.
    EXPECT_EQ(levelsData().data().playerLevel, 2) << "one win counted";
}

TEST_F(GameFlowTest, AWinOrALossBeforeTheStartIsANullReferenceError) {
    StartEngine(content());
    // The manager is added to an empty scene, so no level has been started when it is told to win
    // or lose.
    engine().ResetToEmptyScene();
    auto& object = engine().CreateObject("Manager");
    auto manager = object.AddComponent<GameManager>();
    for (auto command : {&GameManager::MakeFailed, &GameManager::MakeCompleted}) {
        try {
            ((*manager).*command)();
            // Reached only when the call returns without throwing.
            ADD_FAILURE() << "expected an error";
        } catch (const platform::NullReferenceException& error) {
            EXPECT_STREQ(error.what(), "m_LevelData has null value, maybe the game didn't started");
        }
    }
    // Both calls threw, and neither may leave a finished flag behind.
    EXPECT_FALSE(GameManager::isFinished());
}

TEST_F(GameFlowTest, TestingModePlaysTheChosenLevelAndAWinStillAdvancesTheSavedProgress) {
    m_TestingLevel = 1;  // `--level 2`
    LoadGame();
    EXPECT_EQ(PlacedLevel(), "SpikeRoom");
    EXPECT_EQ(levelsData().idLevel(), 1);
    Engine::DI::DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted();
    // The 1 read before the win was the chosen level. The stored index was still 0, and the win
    // takes it to 1.
    EXPECT_EQ(levelsData().data(), (Main::Levels::LevelsData::Data{1, 2, false})) << "the stored index advances";
    GameScenes::ReloadScene();
    Step(2);
    EXPECT_EQ(PlacedLevel(), "SpikeRoom") << "testing mode stays on its level";
}

TEST_F(GameFlowTest, TheCameraSwitchesToTheLevelsPlayerViewAsSoonAsTheLevelWakes) {
    LoadGame();
    auto rig = engine().FindObjectOfType<platform::VirtualCamera>();
    // Stops the test here if no active rig is found, since the next lines dereference it.
    ASSERT_TRUE(rig);
    EXPECT_TRUE(rig->gameObject().activeInHierarchy());
    EXPECT_EQ(rig->gameObject().Name(), "Rig");
}

TEST_F(GameFlowTest, ARecordingCarriesItsLevelAndProgressAndItsReplayStartsFromThemWhateverIsSaved) {
    TemporaryDirectory folder;
    const auto file = folder.Path() / "win.json";
    // Differs from the progress saved before the replay in every field, so a replay that read the
    // save would show player level 3 instead of 7.
    WriteProgress(R"({"LevelsData.0": {"idLevel": 2, "playerLevel": 7, "randomLevels": false}})");
    platform::StartRecording(file, 1, "Loading", std::nullopt);
    LoadGame("Loading");
    ASSERT_EQ(PlacedLevel(), "KeyRoom");
    WinByDoor();
    ASSERT_EQ(outcome().outcome(), RunOutcome::Won);
    const platform::PointerRecording recorded = platform::FinishRecording();
    EXPECT_EQ(recorded.start["level"], "KeyRoom");
    // The win has already raised the saved level, so 7 shows that the recording keeps the progress
    // from its start.
    EXPECT_EQ(recorded.start["progress"]["playerLevel"], 7);
    StopEngine();

    // Another machine: other progress saved. The replay plays the recorded level from the recorded progress.
    WriteProgress(R"({"LevelsData.0": {"idLevel": 1, "playerLevel": 3, "randomLevels": true}})");
    platform::StartReplay(platform::LoadReplay(file));
    LoadGame("Loading");
    EXPECT_EQ(PlacedLevel(), "KeyRoom");
    EXPECT_EQ(levelsData().playerLevel(), 7);
    // Runs as many frames as were recorded, enough for the replayed input to reach the door again.
    Step(static_cast<int>(recorded.frames));
    EXPECT_EQ(outcome().outcome(), RunOutcome::Won);
    // The outcome keeps the level that was played, not the one the win advanced to.
    EXPECT_EQ(outcome().playerLevel(), 7);
}

}  // namespace
}  // namespace gripling::test
