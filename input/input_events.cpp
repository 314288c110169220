/*
 * Turns the pointer's state into click and drag events for subscribers. Initialize must run first;
 * then each Update handles at most one of press, hold and release. A press records the start
 * point, holds compare the pointer with the last recorded point, and a release ends the drag or,
 * if none began, may become a click.
 */
#include "input/input_events.h"

#include <algorithm>

#include "input/controller_inputs.h"
#include "platform/input/pointer.h"
#include "platform/ui/graphic_raycaster.h"

namespace Input {

platform::Ref<platform::GraphicRaycaster> InputEvents::s_GraphicRaycaster;

void InputEvents::Initialize(platform::Ref<platform::GraphicRaycaster> graphicRaycaster, bool passThroughUI,
                             float smoothDrag) {
    // Subscribers destroyed with the previous scene go first.
    Click.CleanNulls();
    BeginDrag.CleanNulls();
    Drag.CleanNulls();
    EndDrag.CleanNulls();
    s_GraphicRaycaster = std::move(graphicRaycaster);
    s_PassThroughUI = passThroughUI;
    s_SmoothDrag = smoothDrag;
    // Reset on each Initialize, so a tolerance has to be set after it.
    s_TapTolerance = 0;
    s_IsClickedDown = false;
    s_IsClicked = false;
    s_IsDragging = false;
    s_DragingData.initPoint = platform::Vector3(0.0f);
    s_DragingData.lastPosition = platform::Vector3(0.0f);
    s_IsInited = true;
}

void InputEvents::Update() {
    if (!s_IsInited || !ControllerInputs::s_EnableInputs) return;
    // A click flag therefore lasts until the next Update that gets past the switch.
    s_IsClicked = false;
    if (ControllerInputs::OnMouse(MouseStatue::Down, s_PassThroughUI)) {
        s_IsClickedDown = true;
        OnPress();
        return;
    }
    // A press that was refused over the UI never sets s_IsClickedDown, so its hold and release are
    // ignored too.
    if (s_IsClickedDown && ControllerInputs::OnMouse(MouseStatue::Up)) {
        s_IsClickedDown = false;
        OnRelease();
        return;
    }
    if (s_IsClickedDown && ControllerInputs::OnMouse(MouseStatue::Idle)) OnHold();
}

void InputEvents::OnPress() {
    const platform::Vector3 position = platform::Pointer::Position();
    s_DragingData.initPoint = position;
    s_DragingData.lastPosition = position;
    s_IsDragging = false;
}

void InputEvents::OnHold() {
    const platform::Vector3 position = platform::Pointer::Position();
    // Until the drag begins, lastPosition is where the press was: a tap allows the tolerance too.
    const float threshold = s_IsDragging ? s_SmoothDrag : std::max(s_SmoothDrag, s_TapTolerance);
    // With a smooth drag of 5 and a tap tolerance of 20, a first move of 15 does nothing and one
    // of 21 begins the drag; after that, moves above 5 are reported. Slow movement adds up,
    // because lastPosition changes only on a report.
    if (!(glm::distance(s_DragingData.lastPosition, position) > threshold)) return;
    if (!s_IsDragging) {
        InvokeBeginDrag();
        s_IsDragging = true;
    }
    InvokeDrag();
    // Updated after the events, so subscribers still get the previous point and can measure the
    // step against the pointer.
    s_DragingData.lastPosition = position;
}

void InputEvents::OnRelease() {
    if (s_IsDragging) {
        InvokeEndDrag();
    } else if (!ControllerInputs::IsRaycastedUI(s_GraphicRaycaster)) {
        // Set before the subscribers run, so they already see it. A release over the UI makes no
        // click, even when s_PassThroughUI is on.
        s_IsClicked = true;
        InvokeClick();
    }
    s_IsDragging = false;
}

void InputEvents::InvokeClick() {
    // All subscribers get this copy, so one that causes the shared data to be reset does not
    // change what the next receives.
    const InputInfo data = s_DragingData;
    Click.Invoke([&data](IClick& subscriber) { subscriber.OnClick(data); });
}

void InputEvents::InvokeBeginDrag() {
    const InputInfo data = s_DragingData;
    BeginDrag.Invoke([&data](IBeginDrag& subscriber) { subscriber.OnBeginDrag(data); });
}

void InputEvents::InvokeDrag() {
    const InputInfo data = s_DragingData;
    Drag.Invoke([&data](IDrag& subscriber) { subscriber.OnDrag(data); });
}

void InputEvents::InvokeEndDrag() {
    const InputInfo data = s_DragingData;
    EndDrag.Invoke([&data](IEndDrag& subscriber) { subscriber.OnEndDrag(data); });
}

}  // namespace Input
