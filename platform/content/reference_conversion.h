#pragma once
// The scene side of reference conversion (kept apart so field_codec.h reads without the scene headers).
#include "platform/scene/game_object.h"

namespace platform {

template <class T>
Ref<T> FindComponentOn(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>)
        return Ref<T>(&object);
    else
        return object.GetComponent<T>();
}

}  // namespace platform
