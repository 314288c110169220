#pragma once
// VirtualCamera: a camera rig. It is live while its object is active and the component enabled; among live
// rigs the one with the highest priority wins, and among equals the one activated most recently. The main
// camera's CameraBrain (camera_brain.h) shows the winning rig and blends when the winner changes.
//
//   {"type": "VirtualCamera", "priority": 10, "follow": {"id": "body"}, "followOffset": [0, 2, -12],
//    "followAxes": [1, 1, 1], "lookAt": null, "followDamping": 0.3}
//
// While it is the brain's rig, the rig moves its own transform each late frame: with a follow target it goes
// to the target's position plus `followOffset` (world axes) on the axes that `followAxes` marks with a non-zero
// value (all three by default; [0, 1, 0] follows up and down only and keeps the rig's own x and z), with a
// look-at target it turns its forward (+z)
// axis toward that target, world up kept up. Damping is the time in seconds to close most (63%) of the gap;
// 0 follows rigidly. Without a target the rig keeps its own placement, so clearing the follow target leaves the
// camera where it is. A rig that becomes the brain's rig jumps to its targets at once (the brain's blend
// smooths the change).
#include <cstdint>

#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {

class VirtualCamera : public Component {
public:
    static void Reflect(TypeBuilder<VirtualCamera>& type);

    int priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }

    // Follow and look-at targets; a gone reference (or nullptr) clears them.
    Ref<Transform> follow() const { return m_Follow; }
    void SetFollow(Ref<Transform> target) { m_Follow = std::move(target); }
    Ref<Transform> lookAt() const { return m_LookAt; }
    void SetLookAt(Ref<Transform> target) { m_LookAt = std::move(target); }

    const Vector3& followOffset() const { return m_FollowOffset; }
    void SetFollowOffset(const Vector3& offset) { m_FollowOffset = offset; }
    // Non-zero for each axis the rig follows along.
    const Vector3& followAxes() const { return m_FollowAxes; }
    void SetFollowAxes(const Vector3& axes) { m_FollowAxes = axes; }
    float followDamping() const { return m_FollowDamping; }
    void SetFollowDamping(float seconds) { m_FollowDamping = seconds < 0.0f ? 0.0f : seconds; }
    float lookAtDamping() const { return m_LookAtDamping; }
    void SetLookAtDamping(float seconds) { m_LookAtDamping = seconds < 0.0f ? 0.0f : seconds; }

    // Enabled on an active object (a candidate for the brain).
    bool IsCandidate() const { return m_ActivationStamp != 0; }
    // The rig the brains show now: the winning candidate.
    bool IsLive() const;
    // Larger for a later activation; 0 while not a candidate.
    std::uint64_t ActivationStamp() const { return m_ActivationStamp; }

    // Moves the rig toward its targets over `seconds` (the brain calls it); `snap` ignores damping.
    void UpdatePose(float seconds, bool snap);

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_Priority = 10;
    Ref<Transform> m_Follow;
    Ref<Transform> m_LookAt;
    Vector3 m_FollowOffset{0, 0, -10};
    Vector3 m_FollowAxes{1, 1, 1};
    float m_FollowDamping = 0.2f;
    float m_LookAtDamping = 0.2f;
    std::uint64_t m_ActivationStamp = 0;
};

}  // namespace platform
