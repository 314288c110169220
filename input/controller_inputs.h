#pragma once
// ControllerInputs: the master switch for player input, and small queries on the primary pointer with an
// optional test that the pointer is not over the UI.
//
// The level states turn s_EnableInputs on when a level starts and off when it ends. While it is off every
// query answers false (or MouseStatue::Non). Queries that take a UI ray caster use the given one, or the
// default stored by Initialize when none is given (or the given one is destroyed); with neither they throw an
// argument-null error, before the switch is looked at.
#include "framework/states/player_input_switch.h"
#include "input/mouse_statue.h"
#include "platform/core/ref.h"

namespace platform {
class GraphicRaycaster;
}

namespace Input {

class ControllerInputs {
public:
    using GraphicRaycasterRef = platform::Ref<platform::GraphicRaycaster>;

    // The master switch; false until Initialize (the framework's PlayerInputSwitch, which the level states set).
    static inline bool& s_EnableInputs = Engine::PlayerInputSwitch::enabled;

    // Called by the input system when its scene wakes: stores the default ray caster and the switch.
    static void Initialize(GraphicRaycasterRef defaultGraphicRaycaster, bool enableInputs);

    // Down if pressed this frame, else Up if released this frame, else Idle if held, else Non.
    static MouseStatue GetMouseState();
    // Pressed this frame, held, or released this frame.
    static bool OnMouse();
    // Down: pressed this frame; Up: released this frame; Idle: held; Non: false.
    static bool OnMouse(MouseStatue mouseType);
    // Any pointer activity, and (passThroughUI, or the pointer is not over the UI).
    static bool OnMouse(bool passThroughUI, GraphicRaycasterRef graphicRaycaster = {});
    // Down: pressed this frame and (passThroughUI, or not over the UI); other types as OnMouse(mouseType).
    static bool OnMouse(MouseStatue mouseType, bool passThroughUI, GraphicRaycasterRef graphicRaycaster = {});
    // The UI ray caster lists at least one element under the pointer.
    static bool IsRaycastedUI(GraphicRaycasterRef graphicRaycaster = {});

private:
    static GraphicRaycasterRef Resolve(const GraphicRaycasterRef& graphicRaycaster);
    static GraphicRaycasterRef s_GraphicRaycaster;
};

}  // namespace Input
