/*
 * Follows the input hub while enabled and lets a drag carry the cube over a plane. OnEnable builds
 * the ray helper and joins four input lists, and OnDisable leaves them. During a drag, each OnDrag
 * casts the ray again and moves the cube to the point it reached.
 */
#include "debug/examples/draging_example.h"

#include "input/input_events.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/scene/transform.h"

namespace Examples {

using Input::InputEvents;

void DragingExample::Reflect(platform::TypeBuilder<DragingExample>& type) {
    type.Field("_camera", &DragingExample::_camera).Field("_cube", &DragingExample::_cube);
}

void DragingExample::OnEnable() {
    // Built before the subscriptions because OnDrag dereferences it without a test. Each enabling
    // replaces it, using the _camera set at that time.
    _crossRay.emplace(_camera, Physic::NormalAxis::Horizontal, 0.0f);
    InputEvents::BeginDrag.Subscribe(Self<Input::IBeginDrag>());
    InputEvents::Drag.Subscribe(Self<Input::IDrag>());
    InputEvents::EndDrag.Subscribe(Self<Input::IEndDrag>());
    InputEvents::Click.Subscribe(Self<Input::IClick>());
}

void DragingExample::OnDisable() {
    InputEvents::BeginDrag.Unsubscribe(Self<Input::IBeginDrag>());
    InputEvents::Drag.Unsubscribe(Self<Input::IDrag>());
    InputEvents::EndDrag.Unsubscribe(Self<Input::IEndDrag>());
    InputEvents::Click.Unsubscribe(Self<Input::IClick>());
}

void DragingExample::OnBeginDrag(Input::InputInfo) {
    // Only shows the cube, which stays at its last position until an OnDrag reaches the plane.
    if (platform::GameObject* cube = _cube.Get()) cube->SetActive(true);
}

void DragingExample::OnDrag(Input::InputInfo) {
    _crossRay->ThrowRaycast();
    // A ray that misses the plane leaves the cube where it was.
    if (!_crossRay->isReached()) return;
    if (platform::GameObject* cube = _cube.Get()) cube->transform().SetPosition(_crossRay->point());
}

void DragingExample::OnEndDrag(Input::InputInfo) {
    if (platform::GameObject* cube = _cube.Get()) cube->SetActive(false);
}

void DragingExample::OnClick(Input::InputInfo) { platform::log::Info("Is clicked..."); }

}  // namespace Examples
