#pragma once
// Vector, quaternion and colour types of the engine (GLM underneath). Positions are world units; screen
// positions are pixels with y up and z = 0.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Rotation from Euler angles in degrees, applied z, then x, then y (the editor's convention).
Quaternion EulerDegrees(const Vector3& degrees);
Vector3 ToEulerDegrees(const Quaternion& rotation);

}  // namespace platform
