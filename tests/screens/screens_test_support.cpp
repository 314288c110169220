#include "tests/screens/screens_test_support.h"

#include "framework/di/di_container.h"
#include "framework/states/game_statue.h"
#include "platform/scene/engine.h"
#include "platform/content/asset_database.h"
#include "platform/input/scripted_pointer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "screens/i_game_canvas.h"
#include "screens/i_senser.h"

namespace gripling::test {

void TestLevelsData::Inject() {
    Engine::DI::DIContainer::RegisterAsSingle<Main::Levels::ILevelsData>(
        platform::Ref<Main::Levels::ILevelsData>(this));
}

void TestGameFlow::Inject() {
    Engine::DI::DIContainer::RegisterAsSingle<Engine::IMakeStarted>(Self<Engine::IMakeStarted>());
    Engine::DI::DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(Self<Engine::IMakeCompleted>());
    Engine::DI::DIContainer::RegisterAsSingle<Engine::IMakeFailed>(Self<Engine::IMakeFailed>());
}

void TestGameFlow::MakeStarted() {
    log.push_back("started");
    m_Started.Start();
}

void TestGameFlow::MakeCompleted() {
    // The first ending counts. A loss after a win, or a second win, is logged as ignored and
    // touches neither the level nor a state. Nothing here clears the flag, so playing again takes
    // a new flow object.
    if (m_Finished) {
        log.push_back("ignored completed");
        return;
    }
    m_Finished = true;
    log.push_back("completed");
    // The level moves on before the completed state starts: after winning level 7, whoever reacts
    // to that state already reads 8.
    Engine::DI::DIContainer::GetAsSingle<Main::Levels::ILevelsData>()->LevelCompleted();
    m_Completed.Start();
}

void TestGameFlow::MakeFailed() {
    if (m_Finished) {
        log.push_back("ignored failed");
        return;
    }
    m_Finished = true;
    log.push_back("failed");
    m_Failed.Start();
}

void RecordingPanel::Show() {
    log.push_back(gameObject().Name() + ":Show");
    Panel::Show();
}

void RecordingPanel::Hide() {
    log.push_back(gameObject().Name() + ":Hide");
    Panel::Hide();
}

platform::GameObject* FindNamed(const std::string& name) {
    for (const auto& object : platform::Engine::Current().ActiveScene().Objects())
        if (!object->IsDestroying() && object->Name() == name) return object.get();
    return nullptr;
}

void RegisterScreensTestTypes() {
    platform::RegisterType<TestLevelsData>("TestLevelsData");
    platform::RegisterType<TestGameFlow>("TestGameFlow");
    platform::RegisterType<TestCanvas>("TestCanvas");
    platform::RegisterType<RecordingPanel>("RecordingPanel");
}

void ForgetScreensServices() {
    using Engine::DI::DIContainer;
    DIContainer::ResetSingleton<Main::Levels::ILevelsData>();
    DIContainer::ResetSingleton<Engine::IMakeStarted>();
    DIContainer::ResetSingleton<Engine::IMakeCompleted>();
    DIContainer::ResetSingleton<Engine::IMakeFailed>();
    DIContainer::ResetSingleton<Engine::UI::IGameCanvas>();
    // Switches are kept as a list rather than a singleton, hence Clear instead of ResetSingleton.
    DIContainer::Clear<Engine::Senser::ISenser>();
    Engine::GameStatue<Engine::ILevelStarted>::UnsubscribeAll();
    Engine::GameStatue<Engine::ILevelCompleted>::UnsubscribeAll();
    Engine::GameStatue<Engine::ILevelFailed>::UnsubscribeAll();
    TestGameFlow::log.clear();
    RecordingPanel::log.clear();
}

void ScreensTest::SetUp() {
    EngineTest::SetUp();
    RegisterScreensTestTypes();
    ForgetScreensServices();
}

void ScreensTest::TearDown() {
    // The engine stops first, so anything its objects log or register on the way down is emptied
    // as well.
    EngineTest::TearDown();
    ForgetScreensServices();
}

void ScreensTest::LoadFlowOnLevel(int level) {
    // Set before the scene loads, so its first frame already shows this level. An engine must be
    // running.
    platform::AssetDatabase::Current().Load<TestLevelsData>("TestLevels")->level = level;
    LoadScene("Flow");
    Step();
}

void ScreensTest::Tap(platform::GameObject& button, int framesAfter) {
    const platform::Rect rect = button.GetComponent<platform::RectTransform>()->ScreenRect();
    auto& pointer = platform::UseScriptedPointer();
    pointer.Press({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    Step();
    pointer.Release();
    Step(framesAfter);
}

}  // namespace gripling::test
