/*
 * Holds a rig's settings, its candidacy and the step that moves it toward its targets. Enabling
 * adds it to the registry and stores the stamp it gets back; disabling clears the stamp and
 * removes it, so a non-zero stamp marks a candidate. UpdatePose starts from the rig's current
 * transform, which thus carries the damping progress from one frame to the next.
 */
#include "platform/camera/virtual_camera.h"

#include <cmath>

#include "platform/camera/virtual_camera_registry.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace platform {

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& type) {
    // The dampings go through their setters, which turn negative values into 0.
    type.Field("priority", &VirtualCamera::m_Priority)
        .Field("follow", &VirtualCamera::m_Follow)
        .Field("lookAt", &VirtualCamera::m_LookAt)
        .Field("followOffset", &VirtualCamera::m_FollowOffset)
        .Field("followAxes", &VirtualCamera::m_FollowAxes)
        .Property("followDamping", &VirtualCamera::followDamping, &VirtualCamera::SetFollowDamping)
        .Property("lookAtDamping", &VirtualCamera::lookAtDamping, &VirtualCamera::SetLookAtDamping);
}

namespace {

// The share of the remaining gap closed in `seconds` with exponential damping (frame-rate independent).
float DampingShare(float seconds, float damping, bool snap) {
    if (snap || damping <= 0.0f) return 1.0f;
    // With damping 0.2, a step of 0.1 s closes 39% of the gap; two such steps leave 37%, the same
    // as one step of 0.2 s.
    return 1.0f - std::exp(-seconds / damping);
}

// A rotation whose forward (+z) axis points along `direction`, keeping world up above.
Quaternion LookRotation(const Vector3& direction) {
    const Vector3 forward = glm::normalize(direction);
    // Looking almost straight up or down, world up is nearly parallel to `forward` and cannot fix
    // the roll, so +z stands in for it.
    const bool vertical = std::abs(glm::dot(forward, Vector3(0, 1, 0))) > 0.9999f;
    return glm::quatLookAtLH(forward, vertical ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
}

}  // namespace

bool VirtualCamera::IsLive() const {
    if (!Engine::HasCurrent()) return false;
    return VirtualCameraRegistry::Current().Live().Get() == this;
}

void VirtualCamera::OnEnable() { m_ActivationStamp = VirtualCameraRegistry::Current().Add(*this); }

void VirtualCamera::OnDisable() {
    m_ActivationStamp = 0;
    VirtualCameraRegistry::Current().Remove(*this);
}

void VirtualCamera::UpdatePose(float seconds, bool snap) {
    Transform& rig = transform();
    Vector3 position = rig.position();
    Quaternion rotation = rig.rotation();
    if (const Transform* target = m_Follow.Get()) {
        Vector3 wanted = target->position() + m_FollowOffset;
        // An axis that is not followed gets the rig's own coordinate as its goal, so its gap is
        // zero and it stays put even when snapping.
        for (int axis = 0; axis < 3; ++axis)
            if (m_FollowAxes[axis] == 0.0f) wanted[axis] = position[axis];
        const float share = DampingShare(seconds, m_FollowDamping, snap);
        position = share >= 1.0f ? wanted : position + (wanted - position) * share;
    }
    if (const Transform* target = m_LookAt.Get()) {
        // Measured from the position just computed, so the aim fits where the rig is about to be;
        // following has to come first.
        const Vector3 toTarget = target->position() - position;
        // A target within a millionth of a unit gives no usable direction to normalize, so the
        // rotation is kept.
        if (glm::dot(toTarget, toTarget) > 1e-12f) {
            const Quaternion wanted = LookRotation(toTarget);
            const float share = DampingShare(seconds, m_LookAtDamping, snap);
            rotation = share >= 1.0f ? wanted : glm::slerp(rotation, wanted, share);
        }
    }
    rig.SetPositionAndRotation(position, rotation);
}

}  // namespace platform
