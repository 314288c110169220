/*
 * Each Start() writes the shared input switch before walking its own subscriber list, so an
 * exception from a subscriber leaves the switch already changed.
 */
#include "framework/states/level_statues.h"

#include "framework/states/player_input_switch.h"

namespace Main {

void LevelStatueStarted::Start() {
    Engine::PlayerInputSwitch::enabled = true;
    Invoke([](Engine::ILevelStarted& subscriber) { subscriber.LevelStarted(); });
}

void LevelStatueFailed::Start() {
    // The inherited End() is empty, so leaving this state does not turn input back on.
    Engine::PlayerInputSwitch::enabled = false;
    Invoke([](Engine::ILevelFailed& subscriber) { subscriber.LevelFailed(); });
}

void LevelStatueCompleted::Start() {
    Engine::PlayerInputSwitch::enabled = false;
    Invoke([](Engine::ILevelCompleted& subscriber) { subscriber.LevelCompleted(); });
}

}  // namespace Main
