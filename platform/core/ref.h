#pragma once
// Ref<T>: the one way to hold an engine object (or an interface implemented by one) across frames.
//
// - For an engine object (derived from Object) it watches the object's life token: once the engine destroys the
//   object the Ref is *gone*: it compares equal to nullptr, Get() returns nullptr, and -> throws the engine's
//   null-reference error. It never dangles.
// - For a plain object made with make_shared it shares ownership; such a Ref is never gone unless null.
// - A raw pointer to a plain object (not an engine object) is held as it is: only for objects that live for the
//   whole run (statics).
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/errors.h"
#include "platform/core/object.h"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : m_Pointer(pointer) {
        if (const Object* object = AsObject(pointer)) m_Life = object->Life();
    }
    Ref(T& object) : Ref(&object) {}
    Ref(std::shared_ptr<T> owned) : m_Pointer(owned.get()) {
        if (const Object* object = AsObject(m_Pointer))
            m_Life = object->Life();
        else
            m_Keep = std::move(owned);
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : m_Pointer(other.m_Pointer), m_Life(other.m_Life), m_Keep(other.m_Keep) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(std::shared_ptr<U> owned) : Ref(std::shared_ptr<T>(std::move(owned))) {}

    // Null or destroyed by the engine.
    bool IsGone() const { return m_Pointer == nullptr || (m_Life && !m_Life->alive); }
    explicit operator bool() const { return !IsGone(); }

    // The target, or nullptr when gone.
    T* Get() const { return IsGone() ? nullptr : m_Pointer; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // A checked downcast or cross-cast (to another interface of the same object); gone or null if it fails.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (IsGone()) return result;
        U* cast = dynamic_cast<U*>(m_Pointer);
        if (!cast) return result;
        result.m_Pointer = cast;
        result.m_Life = m_Life;
        result.m_Keep = m_Keep;
        return result;
    }

    // The most-derived address of the target (identity), or nullptr when gone.
    const void* Identity() const {
        if (IsGone()) return nullptr;
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(m_Pointer);
        else
            return m_Pointer;
    }

    // Identity as held, even when gone (for removing a gone entry from a list).
    const void* HeldAddress() const { return m_Pointer; }

    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.IsGone(); }
    // Two gone references are equal (both read as null); otherwise the same target object.
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        if (a.IsGone() || b.IsGone()) return a.IsGone() && b.IsGone();
        return a.Identity() == b.Identity();
    }

private:
    template <class>
    friend class Ref;

    static const Object* AsObject(const T* pointer) {
        if (!pointer) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(pointer);
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const Object*>(pointer);
        else
            return nullptr;
    }

    T& Checked() const {
        if (IsGone()) throw NullReferenceException("Object reference not set to an instance of an object.");
        return *m_Pointer;
    }

    T* m_Pointer = nullptr;
    std::shared_ptr<const LifeToken> m_Life;
    std::shared_ptr<void> m_Keep;
};

// A Ref to a plain object that the Ref itself keeps alive.
template <class T, class... Args>
Ref<T> MakeShared(Args&&... args) {
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// True when the pointer is null or points at an engine object that has been destroyed.
template <class T>
bool IsGone(const T* pointer) {
    return Ref<T>(const_cast<T*>(pointer)).IsGone();
}

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    std::size_t operator()(const platform::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Identity());
    }
};
