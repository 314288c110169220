#pragma once
// MouseStatue: what the primary pointer did in this frame.
#include <cstdint>

namespace Input {

enum class MouseStatue : std::int32_t {
    Non = -1,  // no pointer activity (also the answer while input is disabled)
    Idle = 0,  // held down
    Down = 1,  // went down in this frame
    Up = 2,    // was released in this frame
};

}  // namespace Input
