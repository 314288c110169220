#pragma once

namespace Engine::Math {

class Math {
public:
    Math() = delete;
    // Folds [180, 360) onto [-180, 0): angle - 360 when angle is 180 or more, else angle unchanged.
    static float ResetAngle(float angle) { return angle >= 180.0f ? angle - 360.0f : angle; }
};

}  // namespace Engine::Math
