#pragma once
// GameStatue<T>: the base of a state object whose subscribers implement the notification interface T.
// There is one subscriber list per T (per closed type), shared by every state of that kind; it lives for the
// whole run, so subscriptions survive scene reloads (destroyed subscribers are skipped at delivery).
#include <functional>

#include "framework/events/interface_event.h"
#include "framework/states/i_game_statue.h"
#include "platform/core/ref.h"

namespace Engine {

template <class T>
class GameStatue : public IGameStatue {
public:
    void End() override {}
    void Start() override {}

    static void Subscribe(platform::Ref<T> interfaceSubscribe) { _container.Subscribe(std::move(interfaceSubscribe)); }
    static void Unsubscribe(platform::Ref<T> interfaceSubscribe) {
        _container.Unsubscribe(std::move(interfaceSubscribe));
    }

    // Empties the list of this kind (tests and tools that start over within one run).
    static void UnsubscribeAll() { _container.UnsubscribeAll(); }

protected:
    // Calls `action` on every subscriber, in the order and with the skipping rules of InterfaceEvent::Invoke.
    static void Invoke(const std::function<void(T&)>& action) { _container.Invoke(action); }

private:
    static inline Events::InterfaceEvent<T> _container;
};

}  // namespace Engine
