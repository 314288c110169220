#pragma once
// InputInfo: the gesture record handed to every input notification (a copy each time).
// The stored points are screen positions in pixels (y up, z = 0); the read-only values are computed from
// the pointer position at the moment they are read, not when the notification was sent.
#include "platform/core/math.h"
#include "platform/input/pointer.h"

namespace Input {

struct InputInfo {
    // Where the last drag notification was handled (the press position until then).
    platform::Vector3 lastPosition{0.0f};
    // Where the press began.
    platform::Vector3 initPoint{0.0f};

    platform::Vector3 currentPosition() const { return platform::Pointer::Position(); }
    platform::Vector3 daltaDrag() const { return currentPosition() - initPoint; }
    float lengthDrag() const { return glm::distance(initPoint, currentPosition()); }
    platform::Vector3 lastDaltaDrag() const { return currentPosition() - lastPosition; }
};

}  // namespace Input
