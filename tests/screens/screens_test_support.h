#pragma once
// The stand-ins the screens' fixture scenes use for the game flow: a levels data asset whose level a test sets,
// a game flow that starts, wins and loses the level through the real level states (refusing a second ending, as
// the game manager does), and a panel that records its shows and hides; and the fixture the screens tests share.
#include <string>
#include <vector>

#include "framework/di/i_dependency.h"
#include "framework/states/level_commands.h"
#include "framework/states/level_statues.h"
#include "levels/i_levels_data.h"
#include "platform/content/data_asset.h"
#include "platform/content/type_builder.h"
#include "platform/scene/component.h"
#include "screens/game_canvas.h"
#include "screens/panel.h"
#include "tests/support/engine_fixture.h"

namespace gripling::test {

// {"type": "TestLevelsData", "level": 7}: the single ILevelsData; a win advances the level by one.
class TestLevelsData : public platform::DataAsset, public Main::Levels::ILevelsData, public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<TestLevelsData>& type) { type.Field("level", &TestLevelsData::level); }

    int level = 1;

    void Inject() override;
    int playerLevel() const override { return level; }
    int idLevel() const override { return level - 1; }
    bool isTestingMode() const override { return false; }
    int indexTestLevel() const override { return 0; }
    void LevelFailed() override {}
    void LevelCompleted() override { ++level; }
};

// The single IMakeStarted, IMakeCompleted and IMakeFailed. Every command is written to `log`.
class TestGameFlow : public platform::Component,
                     public Engine::IMakeStarted,
                     public Engine::IMakeCompleted,
                     public Engine::IMakeFailed,
                     public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<TestGameFlow>&) {}

    void Inject() override;
    void MakeStarted() override;
    void MakeCompleted() override;
    void MakeFailed() override;

    // Commands of every flow of the run, in order ("started", "completed", "failed", "ignored ...").
    static inline std::vector<std::string> log;

private:
    Main::LevelStatueStarted m_Started;
    Main::LevelStatueCompleted m_Completed;
    Main::LevelStatueFailed m_Failed;
    bool m_Finished = false;
};

// A canvas with nothing of its own: the base's panel switching alone.
class TestCanvas : public Engine::UI::GameCanvas {
public:
    static void Reflect(platform::TypeBuilder<TestCanvas>&) {}
};

// A panel that writes "<object name>:Show" and "<object name>:Hide" to `log`.
class RecordingPanel : public Main::UI::Panel {
public:
    static void Reflect(platform::TypeBuilder<RecordingPanel>&) {}
    void Show() override;
    void Hide() override;

    static inline std::vector<std::string> log;
};

// The first live object of the active scene with that name, active or not; null when there is none.
platform::GameObject* FindNamed(const std::string& name);

// Registers the stand-ins under the names the fixtures use (before an engine loads a scene), and empties what
// the container and the level states keep between engines.
void RegisterScreensTestTypes();
void ForgetScreensServices();

// An engine test with the stand-ins registered and nothing left in the container or the level states from an
// earlier test, before it and after it.
class ScreensTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixture's "Flow" overlay with the test levels data on `level`, up to its first frame.
    void LoadFlowOnLevel(int level);
    // A tap on the middle of a button, as a player's finger: press, a frame, release, `framesAfter` frames.
    void Tap(platform::GameObject& button, int framesAfter = 1);
    void Tap(const std::string& buttonName) { Tap(*FindNamed(buttonName)); }
};

}  // namespace gripling::test
