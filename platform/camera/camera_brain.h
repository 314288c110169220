#pragma once
// CameraBrain: sits on the main camera and, every late frame, puts the camera where the live virtual camera is.
// When the live rig changes it blends from where the camera was to the new rig over `defaultBlend` seconds
// (eased in and out); the first rig it ever shows is a cut. With no live rig the camera stays where it is.
// It runs after every other component's LateUpdate, so it sees this frame's final positions.
//
//   {"type": "CameraBrain", "defaultBlend": 1.0}
#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {

class VirtualCamera;

class CameraBrain : public Component {
public:
    static constexpr int kExecutionOrder = 10000;

    static void Reflect(TypeBuilder<CameraBrain>& type);
    int ExecutionOrder() const override { return kExecutionOrder; }

    float defaultBlend() const { return m_DefaultBlend; }
    void SetDefaultBlend(float seconds) { m_DefaultBlend = seconds < 0.0f ? 0.0f : seconds; }

    // The rig shown now (gone when none).
    Ref<VirtualCamera> ActiveVirtualCamera() const { return m_Live; }
    bool IsBlending() const { return m_Blending; }

    void LateUpdate() override;

private:
    float m_DefaultBlend = 1.0f;
    Ref<VirtualCamera> m_Live;
    bool m_HasShown = false;  // a rig was shown before: later changes blend
    bool m_Blending = false;
    float m_BlendElapsed = 0;
    float m_BlendDuration = 0;
    Vector3 m_BlendFromPosition{0.0f};
    Quaternion m_BlendFromRotation{1, 0, 0, 0};
};

}  // namespace platform
