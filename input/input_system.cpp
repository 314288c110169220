/*
 * Passes the component's settings to two static classes, the input switch and the hub, then drives
 * the hub. Awake gives both the same ray caster, and each Update refreshes the hub's tap tolerance
 * before stepping it. OnValidate can fill in the ray caster that Awake insists on.
 */
#include "input/input_system.h"

#include <algorithm>

#include "input/controller_inputs.h"
#include "input/input_events.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/screen.h"
#include "platform/scene/engine.h"
#include "platform/ui/graphic_raycaster.h"

namespace Input {

void InputSystem::Awake() {
    if (!_mainGraphicRaycaster) throw platform::NullReferenceException("Graphic Raycaster has null reference.");
    ControllerInputs::Initialize(_mainGraphicRaycaster, _initEnableInput);
    InputEvents::Initialize(_mainGraphicRaycaster, _passThroughUI, _smoothDrag);
}

void InputSystem::Update() {
    // From the screen as it is now: a window may be resized, a phone turned.
    InputEvents::s_TapTolerance = std::max(0.0f, _tapTolerance) * static_cast<float>(platform::Screen::Height());
    // Comes after the tolerance is set, so this step already judges taps by it.
    InputEvents::Update();
}

void InputSystem::OnValidate() {
    if (_mainGraphicRaycaster) return;
    // With no ray caster in the scene the loop runs out and the field stays empty, which Awake
    // rejects.
    for (const auto& object : gameObject().scene().Objects())
        if (auto raycaster = object->GetComponent<platform::GraphicRaycaster>()) {
            _mainGraphicRaycaster = raycaster;
            return;
        }
}

void InputSystem::Reflect(platform::TypeBuilder<InputSystem>& type) {
    type.Field("_mainGraphicRaycaster", &InputSystem::_mainGraphicRaycaster)
        .Field("_initEnableInput", &InputSystem::_initEnableInput)
        .Field("_passThroughUI", &InputSystem::_passThroughUI)
        .Field("_smoothDrag", &InputSystem::_smoothDrag)
        .Field("_tapTolerance", &InputSystem::_tapTolerance)
        .Order(-200);
}

}  // namespace Input

