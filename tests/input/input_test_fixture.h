#pragma once
// A headless engine with one of the input fixture scenes loaded, a scripted pointer and a gesture log.
// In every fixture scene a UI panel covers the screen's lower-left 100 x 100 pixels; the rest is free.
#include <memory>
#include <string>

#include "input/controller_inputs.h"
#include "platform/input/scripted_pointer.h"
#include "tests/input/gesture_log.h"
#include "tests/support/engine_fixture.h"

namespace gripling::test {

inline constexpr platform::Vector2 kOverUI{50, 50};
inline constexpr platform::Vector2 kFree{300, 500};

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixtures/input"));
    }
    void TearDown() override {
        GestureLog::UnsubscribeEveryone();
        Input::ControllerInputs::s_EnableInputs = false;
        EngineTest::TearDown();
    }
    void Load(const std::string& scene) {
        LoadScene(scene);
        pointer = &platform::UseScriptedPointer();
        GestureLog::SubscribeToAll(log);
    }
    void Press(platform::Vector2 at) {
        pointer->Press(at);
        Step();
    }
    void MoveTo(platform::Vector2 at) {
        pointer->MoveTo(at);
        Step();
    }
    void Release() {
        pointer->Release();
        Step();
    }
    std::vector<std::string> Take() { return std::exchange(log->entries, {}); }

    platform::ScriptedPointer* pointer = nullptr;
    std::shared_ptr<GestureLog> log = std::make_shared<GestureLog>();
};

}  // namespace gripling::test
