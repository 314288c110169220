#pragma once
// CrossRay: projects screen positions onto a fixed world plane: the ray from a camera through the screen
// point is met with the plane. The character's controller keeps one on the main camera with the plane z = 0
// to turn each touch into a point of the play plane.
//
//   Vertical:   normal (0, 0, 1), the plane z = -offset (facing the camera's view axis)
//   Horizontal: normal (0, 1, 0), the plane y = offset (a floor)
//   any other value: no plane; no ray meets it
// A ray meets the plane only when it is not parallel to it and the meeting point lies in front of the
// camera. A cast that misses leaves `point` as it was: read isReached() first.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Camera;
}

namespace Physic {

enum class NormalAxis : std::int32_t { Vertical = 0, Horizontal = 1 };

class CrossRay {
public:
    // Throws an argument-null error when the camera is absent or destroyed.
    explicit CrossRay(platform::Ref<platform::Camera> camera, NormalAxis normalAxis = NormalAxis::Horizontal,
                      float offset = 0);

    bool isReached() const { return m_IsReached; }
    const platform::Vector3& point() const { return m_Point; }
    float offset() const { return m_Offset; }
    NormalAxis normalAxis() const { return m_NormalAxis; }

    // Casts through the pointer's position now.
    void ThrowRaycast();
    // Casts through a screen position (pixels, y up).
    void ThrowRaycast(platform::Vector3 castPosition);

    // Editor drawing aid: no effect in play. The outline it stands for is GizmoCorners().
    void OnDrawGizmosSelected() const {}
    // The corners of the 40 x 40 square in the plane, centred on the axis through the origin (empty without a
    // plane).
    std::vector<platform::Vector3> GizmoCorners() const;

private:
    struct Plane {
        platform::Vector3 normal{0.0f};
        float distance = 0;  // dot(normal, p) + distance = 0 on the plane
        bool exists = false;
    };

    bool m_IsReached = false;
    platform::Vector3 m_Point{0.0f};
    float m_Offset = 0;
    NormalAxis m_NormalAxis = NormalAxis::Horizontal;
    platform::Ref<platform::Camera> _camera;
    Plane _plane;
};

}  // namespace Physic
