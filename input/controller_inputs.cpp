/*
 * Answers questions about the primary pointer for the current frame, gated by one shared switch
 * and, where asked, by a ray cast against the UI. Queries that take a ray caster first pass it
 * through Resolve, then look at the switch, then at the pointer, and cast into the UI last, only
 * if the answer still depends on it.
 */
#include "input/controller_inputs.h"

#include "input/raycast_hits.h"
#include "platform/core/errors.h"
#include "platform/input/pointer.h"
#include "platform/ui/graphic_raycaster.h"

namespace Input {

using platform::Pointer;

ControllerInputs::GraphicRaycasterRef ControllerInputs::s_GraphicRaycaster;

void ControllerInputs::Initialize(GraphicRaycasterRef defaultGraphicRaycaster, bool enableInputs) {
    s_GraphicRaycaster = std::move(defaultGraphicRaycaster);
    // s_EnableInputs is a reference, so this writes the framework's own flag, and every other user
    // of that flag sees the change.
    s_EnableInputs = enableInputs;
}

ControllerInputs::GraphicRaycasterRef ControllerInputs::Resolve(const GraphicRaycasterRef& graphicRaycaster) {
    if (graphicRaycaster) return graphicRaycaster;
    if (s_GraphicRaycaster) return s_GraphicRaycaster;
    throw platform::ArgumentNullException();
}

MouseStatue ControllerInputs::GetMouseState() {
    if (!s_EnableInputs) return MouseStatue::Non;
    // The order decides when several are true: a press and release within one frame reports Down
    // here, while OnMouse(MouseStatue::Up) still answers true.
    if (Pointer::Pressed()) return MouseStatue::Down;
    if (Pointer::Released()) return MouseStatue::Up;
    if (Pointer::Held()) return MouseStatue::Idle;
    return MouseStatue::Non;
}

bool ControllerInputs::OnMouse() {
    if (!s_EnableInputs) return false;
    return Pointer::Pressed() || Pointer::Held() || Pointer::Released();
}

bool ControllerInputs::OnMouse(MouseStatue mouseType) {
    if (!s_EnableInputs) return false;
    switch (mouseType) {
        case MouseStatue::Down: return Pointer::Pressed();
        case MouseStatue::Up: return Pointer::Released();
        case MouseStatue::Idle: return Pointer::Held();
        default: return false;
    }
}

bool ControllerInputs::OnMouse(bool passThroughUI, GraphicRaycasterRef graphicRaycaster) {
    // Resolved even when passThroughUI makes the ray caster unnecessary, so a missing one shows up
    // on the first call and not only on some later touch.
    const GraphicRaycasterRef raycaster = Resolve(graphicRaycaster);
    if (!OnMouse()) return false;
    return passThroughUI || !IsRaycastedUI(raycaster);
}

bool ControllerInputs::OnMouse(MouseStatue mouseType, bool passThroughUI, GraphicRaycasterRef graphicRaycaster) {
    const GraphicRaycasterRef raycaster = Resolve(graphicRaycaster);
    // Only a press is tested against the UI. A hold or release over the UI is still reported, so a
    // gesture begun outside it can be followed to its end.
    if (mouseType == MouseStatue::Down)
        return OnMouse(MouseStatue::Down) && (passThroughUI || !IsRaycastedUI(raycaster));
    return OnMouse(mouseType);
}

bool ControllerInputs::IsRaycastedUI(GraphicRaycasterRef graphicRaycaster) {
    const GraphicRaycasterRef raycaster = Resolve(graphicRaycaster);
    if (!s_EnableInputs) return false;
    return !Physic::RaycastHits::GetRaycastResults(raycaster).empty();
}

}  // namespace Input
