/*
 * Turns a screen position into a point on a fixed plane. The constructor works out the plane once,
 * as a normal and a distance; each ThrowRaycast then asks the camera for a ray and solves for
 * where it meets that plane, leaving the result in m_IsReached and m_Point.
 */
#include "input/cross_ray.h"

#include <cmath>

#include "platform/core/errors.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"

namespace Physic {

using platform::Vector3;

CrossRay::CrossRay(platform::Ref<platform::Camera> camera, NormalAxis normalAxis, float offset)
    : m_Offset(offset), m_NormalAxis(normalAxis), _camera(std::move(camera)) {
    // The parameter has been moved from by now, so the member is tested.
    if (!_camera)
        throw platform::ArgumentNullException("there is no camera to cast taps from (a scene needs a Camera on an "
                                              "object tagged MainCamera)");
    Vector3 pointOnPlane;
    switch (normalAxis) {
        case NormalAxis::Vertical:
            _plane.normal = Vector3(0, 0, 1);
            pointOnPlane = Vector3(0, 0, -offset);
            _plane.exists = true;
            break;
        case NormalAxis::Horizontal:
            _plane.normal = Vector3(0, 1, 0);
            pointOnPlane = Vector3(0, offset, 0);
            _plane.exists = true;
            break;
    }
    // For Horizontal with offset 2 this gives -2. A ray from height 10 straight down then has
    // along = -1 and enter = (-10 + 2) / -1 = 8, which ends at height 2.
    if (_plane.exists) _plane.distance = -glm::dot(_plane.normal, pointOnPlane);
}

void CrossRay::ThrowRaycast() { ThrowRaycast(platform::Pointer::Position()); }

void CrossRay::ThrowRaycast(Vector3 castPosition) {
    // Cleared first, so each early return below reports a miss.
    m_IsReached = false;
    const platform::CameraRay ray = _camera->ScreenPointToRay(castPosition);
    if (!_plane.exists) return;
    // A ray this close to parallel never meets the plane at a usable point (the horizon).
    constexpr float kParallel = 1e-6f;
    const float along = glm::dot(ray.direction, _plane.normal);
    if (std::abs(along) < kParallel) return;
    const float enter = (-glm::dot(ray.origin, _plane.normal) - _plane.distance) / along;
    // Written as a negation so that NaN, which fails every comparison, also counts as a miss.
    if (!(enter > 0.0f)) return;
    m_IsReached = true;
    m_Point = ray.GetPoint(enter);
}

std::vector<Vector3> CrossRay::GizmoCorners() const {
    constexpr float kHalf = 20.0f;
    switch (m_NormalAxis) {
        case NormalAxis::Horizontal:
            return {{-kHalf, m_Offset, -kHalf}, {kHalf, m_Offset, -kHalf}, {kHalf, m_Offset, kHalf}, {-kHalf, m_Offset, kHalf}};
        case NormalAxis::Vertical:
            return {{-kHalf, -kHalf, -m_Offset}, {kHalf, -kHalf, -m_Offset}, {kHalf, kHalf, -m_Offset}, {-kHalf, kHalf, -m_Offset}};
    }
    // Reached for an axis value outside the enum, for which the constructor sets no plane either.
    return {};
}

}  // namespace Physic
