// The level state machine through the engine: the core manager wakes first and resets time, switches run End
// then Start, the concrete states set the input switch before telling subscribers, and subscriptions outlive a
// scene while destroyed subscribers are skipped.
#include <gtest/gtest.h>

#include <sstream>

#include "framework/states/core_manager.h"
#include "framework/states/level_statues.h"
#include "framework/timer.h"
#include "input/controller_inputs.h"
#include "platform/content/type_registry.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using Strings = std::vector<std::string>;
// One log for managers, states and listeners, so that its order shows how their calls interleave.
// Loading a scene writes to it as well, so tests that look only at switches clear it after
// loading.
Strings g_Events;

// Read at the moment a listener is told, which puts the input switch into the log line and so
// shows whether it was set before or after the subscribers were called.
std::string InputState() { return Input::ControllerInputs::s_EnableInputs ? "input on" : "input off"; }

class StatesLevelManager : public Engine::CoreManager<StatesLevelManager> {
public:
    static void Reflect(platform::TypeBuilder<StatesLevelManager>&) {}
    // Opens the manager's own switching to the tests. They pass addresses of members and of local
    // objects, so the manager must not take ownership of a state.
    void Switch(Engine::IGameStatue* statue) { SwitchToStatue(statue); }
    Engine::IGameStatue* Current() const { return GameStatueNow(); }

    Main::LevelStatueStarted started;
    Main::LevelStatueFailed failed;
    Main::LevelStatueCompleted completed;

protected:
    // Records what is already true when initialization begins: the instance is registered, and the
    // time scale, fixed step and sleep setting have been reset. Doing any of these later would
    // change the line. The flags print as 0 or 1.
    void OnInitialize() override {
        std::ostringstream line;
        line << "manager:OnInitialize registered=" << (Instance().Get() == this)
             << " scale=" << platform::Time::TimeScale() << " step=" << platform::Time::FixedDeltaTime()
             << " sleep=" << platform::Screen::SleepEnabled();
        g_Events.push_back(line.str());
    }
};

class StatesPlainSingleton : public Engine::MonoSingleton<StatesPlainSingleton> {
public:
    void Awake() override { g_Events.push_back("singleton:Awake"); }
};

class StatesWakeRecorder : public platform::Component {
public:
    void Awake() override { g_Events.push_back("ordinary:Awake"); }
};

// Hears both endings, and subscribes and unsubscribes as a well-behaved component does.
class StatesEndListener : public platform::Component, public Engine::ILevelFailed, public Engine::ILevelCompleted {
public:
    // Each interface has its own subscriber list, so the component joins both and must leave both
    // again when disabled.
    void OnEnable() override {
        Engine::GameStatue<Engine::ILevelFailed>::Subscribe(Self<Engine::ILevelFailed>());
        Engine::GameStatue<Engine::ILevelCompleted>::Subscribe(Self<Engine::ILevelCompleted>());
    }
    void OnDisable() override {
        Engine::GameStatue<Engine::ILevelFailed>::Unsubscribe(Self<Engine::ILevelFailed>());
        Engine::GameStatue<Engine::ILevelCompleted>::Unsubscribe(Self<Engine::ILevelCompleted>());
    }
    void LevelFailed() override { g_Events.push_back("canvas:LevelFailed " + InputState()); }
    void LevelCompleted() override { g_Events.push_back("canvas:LevelCompleted " + InputState()); }
};

// Subscribes when enabled and never leaves.
class StatesForgetfulListener : public platform::Component, public Engine::ILevelStarted {
public:
    // With no matching unsubscribe, the handle stays in the static list after the component's
    // scene is gone. The reload test depends on that.
    void OnEnable() override { Engine::GameStatue<Engine::ILevelStarted>::Subscribe(Self<Engine::ILevelStarted>()); }
    void LevelStarted() override { g_Events.push_back("forgetful:LevelStarted " + InputState()); }
};

class RecordingStatue : public Engine::IGameStatue {
public:
    explicit RecordingStatue(std::string name) : m_Name(std::move(name)) {}
    void Start() override { g_Events.push_back(m_Name + ":Start"); }
    void End() override { g_Events.push_back(m_Name + ":End"); }

private:
    std::string m_Name;
};

}  // namespace

// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterTestTypes() {
    platform::RegisterType<StatesLevelManager>("StatesLevelManager");
    platform::RegisterType<StatesPlainSingleton>("StatesPlainSingleton");
    platform::RegisterType<StatesWakeRecorder>("StatesWakeRecorder");
    platform::RegisterType<StatesEndListener>("StatesEndListener");
    platform::RegisterType<StatesForgetfulListener>("StatesForgetfulListener");
}

namespace {

class GameStatesTest : public gripling::test::EngineTest {
protected:
    GameStatesTest() { RegisterTestTypes(); }
    // The subscriber lists are static, so listeners left by an earlier test are removed before the
    // engine starts. The types are already registered by then, since the constructor runs before
    // SetUp.
    void SetUp() override {
        EngineTest::SetUp();
        g_Events.clear();
        Engine::GameStatue<Engine::ILevelStarted>::UnsubscribeAll();
        Engine::GameStatue<Engine::ILevelFailed>::UnsubscribeAll();
        Engine::GameStatue<Engine::ILevelCompleted>::UnsubscribeAll();
        StartEngine(FixturePath("fixture"));
    }
    StatesLevelManager& LoadStates() {
        LoadScene("States");
        return *StatesLevelManager::Instance();
    }
};

TEST_F(GameStatesTest, TheCoreManagerWakesFirstRegistersThenResetsTimeThenInitializes) {
    // Time is paused and sleep is allowed on purpose before loading, so the values expected in the
    // log can come only from the manager's reset and not from the defaults.
    Engine::Timer::PauseGame();
    platform::Screen::SetSleepEnabled(true);
    LoadStates();
    EXPECT_EQ(g_Events, (Strings{"manager:OnInitialize registered=1 scale=1 step=0.02 sleep=0", "singleton:Awake",
                                 "ordinary:Awake"}));
    EXPECT_EQ(Engine::Timer::defaultScale(), 1.0f);
}

TEST_F(GameStatesTest, SwitchingEndsTheCurrentStateThenStartsTheNewOneEvenWhenItIsTheSame) {
    auto& manager = LoadStates();
    RecordingStatue first("first"), second("second");
    g_Events.clear();
    // No state is current after loading, which is why the first switch logs a Start with no End
    // before it.
    EXPECT_EQ(manager.Current(), nullptr);
    manager.Switch(&first);
    manager.Switch(&second);
    // Switching to the current state is not skipped: it ends and starts again, which gives the
    // last two entries, "second:End" and "second:Start".
    manager.Switch(&second);
    EXPECT_EQ(g_Events, (Strings{"first:Start", "first:End", "second:Start", "second:End", "second:Start"}));

    g_Events.clear();
    // The null is refused before the current state is ended. Nothing is logged and the second
    // state stays current, so a failed switch leaves the manager as it was.
    EXPECT_THROW(manager.Switch(nullptr), platform::ArgumentNullException);
    EXPECT_TRUE(g_Events.empty());
    EXPECT_EQ(manager.Current(), &second);
}

TEST_F(GameStatesTest, EachEndingTurnsInputOffBeforeTellingOnlyItsOwnSubscribers) {
    auto& manager = LoadStates();
    g_Events.clear();
    manager.Switch(&manager.started);
    EXPECT_TRUE(Input::ControllerInputs::s_EnableInputs);
    manager.Switch(&manager.failed);
    // The end listener is subscribed to both endings but is told only of the failure. Its line
    // already says "input off", so the switch was turned before the call.
    EXPECT_EQ(g_Events, (Strings{"forgetful:LevelStarted input on", "canvas:LevelFailed input off"}));

    g_Events.clear();
    manager.Switch(&manager.started);
    manager.Switch(&manager.completed);
    // Entering the completed state again tells its subscribers again, hence two identical lines in
    // the log.
    manager.Switch(&manager.completed);
    EXPECT_EQ(g_Events, (Strings{"forgetful:LevelStarted input on", "canvas:LevelCompleted input off",
                                 "canvas:LevelCompleted input off"}));
    EXPECT_FALSE(Input::ControllerInputs::s_EnableInputs);
}

TEST_F(GameStatesTest, AfterASceneReloadOnlyTheNewScenesSubscribersAreTold) {
    LoadStates();
    LoadStates();  // the old forgetful listener is destroyed but still in the list
    // Asked for after the second load, so that the switches go through the manager that is
    // registered now.
    auto& manager = *StatesLevelManager::Instance();
    g_Events.clear();
    manager.Switch(&manager.started);
    manager.Switch(&manager.failed);
    // The list still holds two forgetful handles, one dead and one live. A single "forgetful" line
    // shows that the dead one was passed over without stopping the call to the live one.
    EXPECT_EQ(g_Events, (Strings{"forgetful:LevelStarted input on", "canvas:LevelFailed input off"}));
}

// Lower orders wake earlier, and this value is what puts the manager ahead of the plain singleton
// and the ordinary component in the wake test.
TEST_F(GameStatesTest, ManagersRunAtOrderMinus200) { EXPECT_EQ(LoadStates().ExecutionOrder(), -200); }

}  // namespace
