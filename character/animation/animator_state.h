#pragma once
// The head's animation state as the game tells them apart.
#include <cstdint>

namespace Main::Control::AnimationFolder {

enum class AnimatorState : std::int32_t {
    Unknown = 0,
    Idle = 1,
    Attack = 2,
    Died = 3,
};

}  // namespace Main::Control::AnimationFolder
