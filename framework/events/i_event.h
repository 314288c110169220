#pragma once
// IEvent<T>: the subscribe/unsubscribe face of a notification list (InterfaceEvent<T>).
#include "platform/core/ref.h"

namespace Engine::Events {

template <class T>
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Subscribe(platform::Ref<T> handler) = 0;
    virtual void Unsubscribe(platform::Ref<T> handler) = 0;
};

}  // namespace Engine::Events
