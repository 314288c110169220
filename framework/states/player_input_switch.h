#pragma once
// The master switch for player input. The level states turn it on when a level starts and off when it ends; the
// input layer (input/controller_inputs.h, ControllerInputs::s_EnableInputs) reads it. It lives here, below both,
// so the states need not know the input layer.

namespace Engine {

struct PlayerInputSwitch {
    // False until the input system initialises it or a level starts.
    static inline bool enabled = false;
};

}  // namespace Engine
