#include "input/input_system.h"

#include "input/controller_inputs.h"
#include "input/input_events.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/scene/engine.h"
#include "platform/ui/graphic_raycaster.h"

namespace Input {

void InputSystem::Awake() {
    if (!_mainGraphicRaycaster) throw platform::NullReferenceException("Graphic Raycaster has null reference.");
    ControllerInputs::Initialize(_mainGraphicRaycaster, _initEnableInput);
    InputEvents::Initialize(_mainGraphicRaycaster, _passThroughUI, _smoothDrag);
}

void InputSystem::Update() { InputEvents::Update(); }

void InputSystem::OnValidate() {
    if (_mainGraphicRaycaster) return;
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
        .Order(-200);
}

}  // namespace Input

