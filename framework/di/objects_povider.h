#pragma once
// The list of one type, read and written only by DIContainer; lives for the whole run.
#include <vector>

#include "platform/core/ref.h"

namespace Engine::DI {

class DIContainer;

template <class TType>
class ObjectsPovider {
    friend class DIContainer;
    static inline std::vector<platform::Ref<TType>> Values;
};

}  // namespace Engine::DI
