// The framework's samples through the engine, on a fixture scene with the real game manager, a wallet of 300
// coins, two switches (the first registered off, the second on) and a recording analytics logger.
#include <gtest/gtest.h>

#include <memory>

#include "apps/events_logger.h"
#include "debug/examples/add_coins_example.h"
#include "debug/examples/audio_example.h"
#include "debug/examples/example_progress.h"
#include "debug/examples/example_script.h"
#include "debug/examples/interface_event_example.h"
#include "economy/i_coins_data.h"
#include "framework/di/di_container.h"
#include "framework/states/game_statue.h"
#include "framework/states/level_statues.h"
#include "levels/game_manager.h"
#include "levels/i_levels_data.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "platform/save/preferences.h"
#include "platform/scene/transform.h"
#include "screens/senser_info.h"
#include "tests/apps/apps_test_support.h"
#include "tests/inspector_programming/execution_log.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::DI::DIContainer;
using Strings = std::vector<std::string>;

// Each test starts from a freshly loaded Samples scene. Load can be called again after StopEngine
// and Forget to play a second run on the same data directory.
class ExamplesTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Forget must come before Load: the samples register themselves while the scene loads, and
        // clearing afterwards would drop them too.
        Forget();
        events = std::make_shared<Strings>();
        Load();
    }
    void TearDown() override {
        // The base class tears down first, so the static registrations are still in place while it
        // does.
        EngineTest::TearDown();
        Forget();
    }
    // What the container, the state lists and the analytics stack keep between engines.
    static void Forget() {
        DIContainer::Clear<Engine::Senser::ISenser>();
        DIContainer::ResetSingleton<Engine::Coin::ICoinsData>();
        DIContainer::ResetSingleton<Main::Levels::ILevelsData>();
        DIContainer::ResetSingleton<Engine::IMakeStarted>();
        DIContainer::ResetSingleton<Engine::IMakeCompleted>();
        DIContainer::ResetSingleton<Engine::IMakeFailed>();
        Engine::GameStatue<Engine::ILevelStarted>::UnsubscribeAll();
        Engine::GameStatue<Engine::ILevelCompleted>::UnsubscribeAll();
        Engine::GameStatue<Engine::ILevelFailed>::UnsubscribeAll();
        apps::EventsLogger::ClearEvents();
    }
    void Load() {
        StartEngine(FixturePath("fixture"));
        LoadScene("Samples");
        // Forget removes every logger, so each Load has to add this one again. It writes into the
        // shared events list, which Load does not empty.
        apps::EventsLogger::AddEvent(
            platform::Ref<apps::IEvent>(std::make_shared<gripling::test::RecordingLogger>("analytics", events)));
        Step(1);
    }
    // The name must belong to a root object of the active scene, as the result is dereferenced at
    // once.
    platform::GameObject& Named(const std::string& name) { return *engine().ActiveScene().FindRoot(name); }
    template <class T>
    T& On(const std::string& name) {
        return *Named(name).GetComponent<T>();
    }
    Engine::Senser::ISenser& Switch(const std::string& asset) {
        // The cast to a reference throws std::bad_cast when the asset is not a switch.
        return dynamic_cast<Engine::Senser::ISenser&>(platform::AssetDatabase::Current().LoadAsset(asset));
    }
    // Complete and Fail announce the ending straight to the state's listeners, so a test needs no
    // started level and can repeat endings at will.
    static void Complete() { Main::LevelStatueCompleted().Start(); }
    static void Fail() { Main::LevelStatueFailed().Start(); }

    std::shared_ptr<Strings> events;
};

TEST_F(ExamplesTest, AddCoinsPaysForAWinAndAsksForALossThatTheWalletMayRefuse) {
    auto& coins = *DIContainer::GetAsSingle<Engine::Coin::ICoinsData>();
    auto& example = On<Examples::AddCoinsExample>("Coins");
    platform::log::Capture log;
    Fail();  // 500 asked of 300: refused, but counted
    EXPECT_EQ(coins.totalCoins(), 300);
    EXPECT_EQ(example.coinsTests, -500);
    // A refused change raises no wallet event, so the "Coins is updated..." line is absent here
    // and present in the two changes below.
    EXPECT_EQ(log.Texts(), (Strings{"TotalCoins: 300"}));
    log.Clear();
    Complete();
    EXPECT_EQ(coins.totalCoins(), 1300);
    // The counter includes the refused loss, -500 + 1000 = 500, while the wallet goes from 300 to
    // 1300.
    EXPECT_EQ(example.coinsTests, 500);
    EXPECT_EQ(log.Texts(), (Strings{"Coins is updated...", "TotalCoins: 1300"}));
    log.Clear();
    Fail();
    EXPECT_EQ(coins.totalCoins(), 800);
    EXPECT_EQ(log.Texts(), (Strings{"Coins is updated...", "TotalCoins: 800"}));

    example.SetEnabled(false);  // it leaves the lists and the wallet's event
    log.Clear();
    Complete();
    coins.AddCoins(1);
    EXPECT_EQ(coins.totalCoins(), 801);
    // The last loss brought the counter from 500 to 0. The win after disabling would have made it
    // 1000, and the wallet 1801 instead of 801.
    EXPECT_EQ(example.coinsTests, 0);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ExamplesTest, AWinVibratesExactlyWhenTheSwitchIsOn) {
    // "Audio" reads the first registered switch (SwitchOff); "Named Audio" its own (SwitchOn).
    struct Case {
        bool firstOn, namedOn;
        int vibrations;  // one per listener whose switch is on
    };
    // All four combinations of the two switches, so each listener is seen to follow its own switch
    // and not the other's.
    const Case cases[] = {{false, true, 1}, {true, true, 2}, {true, false, 1}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstOn) + std::to_string(c.namedOn));
        Switch("SwitchOff").SetEnable(c.firstOn);
        Switch("SwitchOn").SetEnable(c.namedOn);
        // The call count runs on through all cases, so only the difference from here is compared.
        const int before = platform::Vibration::Current().CallCount();
        Complete();
        EXPECT_EQ(platform::Vibration::Current().CallCount() - before, c.vibrations);
        Fail();  // a loss never vibrates
        EXPECT_EQ(platform::Vibration::Current().CallCount() - before, c.vibrations);
    }
    // The last case left both switches off. This one is turned on again so that the silence below
    // can only come from the disabled component; "Audio" stays quiet because its switch is still
    // off.
    Switch("SwitchOn").SetEnable(true);
    On<Examples::AudioExample>("Named Audio").SetEnabled(false);
    const int before = platform::Vibration::Current().CallCount();
    Complete();
    EXPECT_EQ(platform::Vibration::Current().CallCount(), before);
}

TEST_F(ExamplesTest, TheNotificationListHoldsOneExecutionAfterEnableDisableEnable) {
    auto& example = On<Examples::InterfaceEventExample>("Executions");
    example.SetEnabled(false);
    example.SetEnabled(true);
    platform::log::Capture log;
    // If disabling left the old entry in the list, enabling again would add a second one and this
    // call would log twice.
    example.Execute();
    EXPECT_EQ(log.Texts(), (Strings{"Is Executed..."}));
    EXPECT_EQ(example.executions.Count(), 1u);
}

TEST_F(ExamplesTest, TwoWinsFromLevelZeroStoreLevelIdTwoAndNameBothLevels) {
    auto& progress = On<ExampleProgress>("Progress");
    EXPECT_EQ(progress.currentLevel, 0);  // nothing stored yet
    progress.MakeStart();
    progress.MakeWin();
    progress.MakeWin();
    progress.MakeLose();
    // A win is reported under the current level and only then moves on: Level_0, then Level_1,
    // which leaves 2. The loss is reported as Level_2 and does not move the level.
    EXPECT_EQ(*events, (Strings{"analytics.ProgressEvent(Start, Level_0, 1)",
                                "analytics.ProgressEvent(Complete, Level_0, 1)",
                                "analytics.ProgressEvent(Complete, Level_1, 1)",
                                "analytics.ProgressEvent(Fail, Level_2, 1)"}));
    // The fallback of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(platform::Preferences::Current().GetInt("level id", -1), 2);
    // The game's own saves are apart: the preference lives in its own file.
    EXPECT_TRUE(std::filesystem::exists(DataDirectory() / platform::Preferences::kFileName));

    // The engine is stopped before its registrations are dropped and a new one is loaded. Only
    // what was written to the data directory carries the level over.
    StopEngine();
    Forget();
    Load();  // the next run reads it when the sample is enabled
    EXPECT_EQ(On<ExampleProgress>("Progress").currentLevel, 2);
}

TEST_F(ExamplesTest, TheCubeWinsNearTheWinPointFirstAndOnlyWhileTheLevelIsPlaying) {
    // Stands in for both endings and counts the calls instead of ending the level.
    auto counting = std::make_shared<gripling::test::CountingLevelCommands>();
    platform::Transform& cube = Named("Cube").transform();
    cube.SetPosition({4, 0, 1});  // near the win point, before the level starts: nothing
    Step(2);
    DIContainer::GetAsSingle<Engine::IMakeStarted>()->MakeStarted();
    ASSERT_TRUE(GameManager::isPlaying());
    // Registered after the real manager has started the level, so the level keeps playing through
    // every case. No frame may run in between: the cube still stands 1 unit from the win point and
    // would complete the level for real.
    DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(platform::Ref<Engine::IMakeCompleted>(counting));
    DIContainer::RegisterAsSingle<Engine::IMakeFailed>(platform::Ref<Engine::IMakeFailed>(counting));
    struct Case {
        platform::Vector3 cube;
        bool won, lost;
    };
    // The points stand at x = 4 and x = -4; "near" is less than 3 units.
    const Case cases[] = {
        {{4, 0, 2.9f}, true, false}, {{-4, 2.9f, 0}, false, true}, {{0, 0, 0}, false, false},
        {{1, 0, 0}, false, false},   // exactly 3 units is not near
        {{4, 0, 3.0f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cube.x);
        *counting = {};
        cube.SetPosition(c.cube);
        Step(1);
        EXPECT_EQ(counting->completed > 0, c.won);
        EXPECT_EQ(counting->failed > 0, c.lost);
    }
    // Near both: the win alone.
    Named("Lose").transform().SetPosition({2, 0, 0});
    *counting = {};
    // 0.5 units from the win point at x = 4 and 1.5 from the lose point, now at x = 2.
    cube.SetPosition({3.5f, 0, 0});
    Step(1);
    EXPECT_EQ(counting->completed, 1);
    EXPECT_EQ(counting->failed, 0);
}

TEST_F(ExamplesTest, TheScriptSendsTheFieldsTextAndLoadsScenesByBuildIndex) {
    auto& script = On<ExampleScript>("Script");
    script.inputField->SetText("Tapped");
    // Without an argument the field's text goes out as a custom event; with one, the argument is
    // sent as the name of a completed progression.
    script.SendEvent();
    script.SendEvent("Examples");
    EXPECT_EQ(*events,
              (Strings{"analytics.CustomEvent(Tapped, 1)", "analytics.ProgressEvent(Complete, Examples, 1)"}));
    // Build indices count from 0, so 2 is the first one out of range and 1 the last valid one.
    EXPECT_THROW(script.LoadScene(2), platform::ArgumentOutOfRangeException);  // two scenes in the build
    script.LoadScene(1);
    Step(1);
    EXPECT_EQ(engine().ActiveScene().name(), "Empty");
}

}  // namespace
