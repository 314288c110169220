#pragma once
// MonoSingleton<T>: a component base that keeps one instance of T (T is the derived component type itself):
//
//   class GameManager : public Engine::MonoSingleton<GameManager> { ... };
//   GameManager::Instance()->...
//
// Each closed type has its own slot. The slot is never cleared: when its object is destroyed it reads as gone,
// and the next Instance() looks again for the first T on an active object of the loaded scenes.
// Singletons wake (and update) at execution order -80, before ordinary components (0); a derived class may
// override ExecutionOrder() with its own.
#include "framework/exceptions/framework_exceptions.h"
#include "framework/singleton/i_singleton.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace Engine {

template <class T>
class MonoSingleton : public platform::Component, public ISingleton {
public:
    static constexpr int kExecutionOrder = -80;

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The registered instance, else the first T found in the loaded scenes (then stored);
    // ObjectNotFoundException when there is none. Never gone when it returns.
    static platform::Ref<T> Instance() {
        if (!m_Instance.IsGone()) return m_Instance;
        m_Instance = platform::Engine::HasCurrent() ? platform::Engine::Current().FindObjectOfType<T>()
                                                    : platform::Ref<T>();
        if (m_Instance.IsGone()) throw Exceptions::ObjectNotFoundException("The object is not found...");
        return m_Instance;
    }

    bool isInited() const override { return !m_Instance.IsGone(); }

protected:
    // Registers this component as the instance of T, replacing any earlier one. Call it when first woken.
    void InitializeSingleton() {
        T* self = dynamic_cast<T*>(this);
        if (!self) throw Exceptions::ObjectNotFoundException("The object is not found...");
        m_Instance = platform::Ref<T>(self);
    }

private:
    static inline platform::Ref<T> m_Instance;
};

}  // namespace Engine
