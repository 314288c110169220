#pragma once
// InputEvents: the input hub. Once per frame (driven by the scene's InputSystem) it decides what the primary
// pointer did and notifies the subscribers of four lists: Click, BeginDrag, Drag and EndDrag.
//
// The frame step, while the hub is initialised and input is enabled:
//   - a press (not over the UI, unless pass-through is on) starts tracking a gesture at the pointer; nothing
//     is sent;
//   - while held, once the pointer has moved more than s_SmoothDrag pixels from the last handled position:
//     begin-drag (the first time) and drag, both with the gesture record as it was, then the record's last
//     position moves to the pointer. Before the drag has begun the pointer must also have moved more than the
//     tap tolerance from where it was pressed: a finger that wobbles less than that still taps;
//   - the release sends end-drag after a drag; without a drag it is a click, unless the pointer is over the
//     UI then.
// While input is disabled nothing happens, not even noticing a release: a gesture in progress stays tracked
// (and isDragging stays set) until the next press starts a new one.
// A subscriber that throws stops that notification's delivery for the frame, and the hub's own changes that
// follow the notification in that step do not happen.
//
//   Input::InputEvents::Click.Subscribe(Self<Input::IClick>());     // when enabled
//   Input::InputEvents::Click.Unsubscribe(Self<Input::IClick>());   // when disabled
#include <functional>

#include "framework/events/interface_event.h"
#include "input/input_info.h"
#include "input/input_notifications.h"
#include "platform/core/ref.h"

namespace platform {
class GraphicRaycaster;
}

namespace Input {

class InputSystem;

class InputEvents {
public:
    // One notification's subscriber list.
    template <class TEvent>
    class Event {
    public:
        Event() = default;
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

        void Subscribe(platform::Ref<TEvent> eventValue) { m_Events.Subscribe(std::move(eventValue)); }
        void Unsubscribe(platform::Ref<TEvent> eventValue) { m_Events.Unsubscribe(std::move(eventValue)); }
        void UnsubscribeAll() { m_Events.UnsubscribeAll(); }
        // Entries in the list, destroyed ones not yet cleaned included.
        std::size_t Count() const { return m_Events.Count(); }

    private:
        friend class InputEvents;
        void CleanNulls() { m_Events.CleanNulls(); }
        void Invoke(const std::function<void(TEvent&)>& invoke) { m_Events.Invoke(invoke); }
        Engine::Events::InterfaceEvent<TEvent> m_Events;
    };

    static inline Event<IClick> Click;
    static inline Event<IBeginDrag> BeginDrag;
    static inline Event<IDrag> Drag;
    static inline Event<IEndDrag> EndDrag;

    // True from a delivered click until the next frame step that runs.
    static bool isClicked() { return s_IsClicked; }
    // True from begin-drag until the release (or the next press, when the release was not seen).
    static bool isDragging() { return s_IsDragging; }

private:
    friend class InputSystem;

    // Drops destroyed subscribers, stores the settings, clears the gesture and marks the hub initialised.
    static void Initialize(platform::Ref<platform::GraphicRaycaster> graphicRaycaster, bool passThroughUI,
                           float smoothDrag);
    // The frame step (see above).
    static void Update();

    static void OnPress();
    static void OnHold();
    static void OnRelease();
    static void InvokeClick();
    static void InvokeBeginDrag();
    static void InvokeDrag();
    static void InvokeEndDrag();

    static inline bool s_PassThroughUI = true;
    static inline float s_SmoothDrag = 0;
    // Pixels a press may move and still be a tap (InputSystem sets it from the screen's height every frame).
    static inline float s_TapTolerance = 0;
    static platform::Ref<platform::GraphicRaycaster> s_GraphicRaycaster;
    static inline bool s_IsClicked = false;
    static inline bool s_IsDragging = false;
    static inline InputInfo s_DragingData{};
    static inline bool s_IsClickedDown = false;
    static inline bool s_IsInited = false;
};

}  // namespace Input
