#pragma once
// The single slot of one type, read and written only by DIContainer. It lives for the whole run: scene reloads
// do not clear it (a destroyed service stays until replaced, reading as gone).
#include "platform/core/ref.h"

namespace Engine::DI {

class DIContainer;

template <class T>
class SingletonPovider {
    friend class DIContainer;
    static inline platform::Ref<T> value;
};

}  // namespace Engine::DI
