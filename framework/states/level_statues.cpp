#include "framework/states/level_statues.h"

#include "input/controller_inputs.h"

namespace Main {

void LevelStatueStarted::Start() {
    Input::ControllerInputs::s_EnableInputs = true;
    Invoke([](Engine::ILevelStarted& subscriber) { subscriber.LevelStarted(); });
}

void LevelStatueFailed::Start() {
    Input::ControllerInputs::s_EnableInputs = false;
    Invoke([](Engine::ILevelFailed& subscriber) { subscriber.LevelFailed(); });
}

void LevelStatueCompleted::Start() {
    Input::ControllerInputs::s_EnableInputs = false;
    Invoke([](Engine::ILevelCompleted& subscriber) { subscriber.LevelCompleted(); });
}

}  // namespace Main
