#pragma once
// IRopePoints: what a rope renderer needs of a rope, its points from one end to the other in world space.
// The physics rope implements it; a rope renderer finds it on its own scene object unless given one. It lives in
// the scene layer, below both physics and rendering, so neither depends on the other.
#include <vector>

#include "platform/core/math.h"

namespace platform {

class IRopePoints {
public:
    virtual ~IRopePoints() = default;
    // Replaces `points` with the rope's current points, first end first (world space).
    virtual void GetRopePoints(std::vector<Vector3>& points) const = 0;
};

}  // namespace platform
