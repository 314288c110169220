#pragma once
// InterfaceEvent<T>: an ordered list of subscribers implementing the interface T, and Invoke, which calls an
// action on every subscriber that is not gone.
//
//   Engine::Events::InterfaceEvent<ILevelStarted> started;
//   started.Subscribe(Self<ILevelStarted>());             // when enabled
//   started.Invoke([](ILevelStarted& s) { s.LevelStarted(); });
//   started.Unsubscribe(Self<ILevelStarted>());           // when disabled
//
// Invoke walks the list in place by index and reads its size before every step, so subscribers may change the
// list while being called:
//   - a subscriber appended during a pass is called later in the same pass;
//   - removing an entry at or before the current one shifts the rest down, so the entry after the current one
//     is not called in this pass;
//   - UnsubscribeAll() ends the pass after the current call.
// An exception thrown by the action leaves Invoke at once; later subscribers are not called in that pass.
// Gone subscribers (destroyed without unsubscribing) are skipped and stay until CleanNulls().
#include <cstddef>
#include <functional>
#include <vector>

#include "framework/events/i_event.h"
#include "platform/core/errors.h"
#include "platform/core/ref.h"

namespace Engine::Events {

template <class T>
class InterfaceEvent : public IEvent<T> {
public:
    constexpr InterfaceEvent() = default;

    // Appends; the same subscriber may be added more than once (each occurrence is called).
    // Null (or a destroyed object) is an argument-null error and leaves the list unchanged.
    void Subscribe(platform::Ref<T> eventObject) override {
        if (eventObject.IsGone()) throw platform::ArgumentNullException();
        m_Subscribes.push_back(std::move(eventObject));
    }

    // Removes the first occurrence, if any. Null is an argument-null error.
    void Unsubscribe(platform::Ref<T> eventObject) override {
        if (eventObject.IsGone()) throw platform::ArgumentNullException();
        for (std::size_t index = 0; index < m_Subscribes.size(); ++index)
            if (m_Subscribes[index] == eventObject) {
                m_Subscribes.erase(m_Subscribes.begin() + static_cast<std::ptrdiff_t>(index));
                return;
            }
    }

    // Calls `invoke` on every subscriber that is not gone, in list order (see the header comment).
    // An empty function is a null-reference error and nobody is called.
    virtual void Invoke(const std::function<void(T&)>& invoke) {
        if (!invoke) throw platform::NullReferenceException("Object reference not set to an instance of an object.");
        for (std::size_t index = 0; index < m_Subscribes.size(); ++index) {
            // A copy keeps a shared-owned subscriber alive even if the call unsubscribes it.
            const platform::Ref<T> subscriber = m_Subscribes[index];
            if (T* target = subscriber.Get()) invoke(*target);
        }
    }

    void UnsubscribeAll() { m_Subscribes.clear(); }

    // Removes every gone entry; the others keep their order.
    void CleanNulls() { std::erase_if(m_Subscribes, &IsGoneEntry); }

    // Entries in the list, gone ones included.
    std::size_t Count() const { return m_Subscribes.size(); }

private:
    // The one test CleanNulls applies, shared by every list of this T.
    static bool IsGoneEntry(const platform::Ref<T>& entry) { return entry.IsGone(); }

    std::vector<platform::Ref<T>> m_Subscribes;
};

}  // namespace Engine::Events
