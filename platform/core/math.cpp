/*
 * Converts between Euler angles in degrees and quaternions, reading the angles back from the
 * rotation matrix.
 */
#include "platform/core/math.h"

#include <cmath>

namespace platform {

Quaternion EulerDegrees(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
    // Inverse of qy * qx * qz (YXZ order).
    const glm::mat3 m = glm::mat3_cast(q);
    // GLM indexes column first, so m[2][1] is -sin(x); the clamp keeps rounding from giving asin a
    // NaN.
    float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
    float y, z;
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis, so y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vector3 degrees = glm::degrees(Vector3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0) degrees[i] += 360.0f;
        // A tiny negative angle can round to exactly 360 above; this makes it 0.
        if (degrees[i] >= 360.0f) degrees[i] -= 360.0f;
    }
    return degrees;
}

}  // namespace platform
