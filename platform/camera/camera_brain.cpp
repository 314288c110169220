/*
 * Copies the winning rig's pose onto this component's own transform each late frame, mixed with a
 * remembered start pose while a blend runs. LateUpdate asks the registry for the winner, notes
 * whether it changed, lets the rig move itself and only then reads the rig's transform. A blend
 * therefore heads for the rig's moving pose, not for a fixed end point.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>

#include "platform/camera/virtual_camera.h"
#include "platform/camera/virtual_camera_registry.h"
#include "platform/content/type_builder.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace platform {

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& type) {
    type.Property("defaultBlend", &CameraBrain::defaultBlend, &CameraBrain::SetDefaultBlend);
}

void CameraBrain::LateUpdate() {
    const float seconds = Time::DeltaTime();
    Ref<VirtualCamera> live = VirtualCameraRegistry::Current().Live();
    bool changed = false;
    if (!(live == m_Live)) {
        changed = true;
        m_Live = live;
        if (live && m_HasShown && m_DefaultBlend > 0.0f) {
            // From where the camera is now, so a change in the middle of a blend carries on smoothly.
            m_Blending = true;
            m_BlendElapsed = 0;
            m_BlendDuration = m_DefaultBlend;
            m_BlendFromPosition = transform().position();
            m_BlendFromRotation = transform().rotation();
        } else {
            m_Blending = false;
        }
    }
    VirtualCamera* camera = m_Live.Get();
    // m_HasShown survives a spell without a rig, so the next rig blends in from where the camera
    // stayed.
    if (!camera) return;
    camera->UpdatePose(seconds, changed);
    m_HasShown = true;

    Vector3 position = camera->transform().position();
    Quaternion rotation = camera->transform().rotation();
    if (m_Blending) {
        // The frame of the change stays at t = 0, so the blend starts exactly at the old pose.
        if (!changed) m_BlendElapsed += seconds;
        const float t = std::clamp(m_BlendElapsed / m_BlendDuration, 0.0f, 1.0f);
        if (t >= 1.0f - 1e-5f) {  // summed float frame times fall a hair short of whole seconds
            m_Blending = false;
        } else {
            // Smoothstep: t = 0.25 gives a share of about 0.16, and t = 0.5 gives 0.5.
            const float share = t * t * (3.0f - 2.0f * t);
            position = glm::mix(m_BlendFromPosition, position, share);
            rotation = glm::slerp(m_BlendFromRotation, rotation, share);
        }
    }
    transform().SetPositionAndRotation(position, rotation);
}

}  // namespace platform
