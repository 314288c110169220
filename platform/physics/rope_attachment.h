#pragma once
// RopeAttachment: pins one end of a rope to its own object: to the nearest Rigidbody on the object or above it,
// at the attachment's position (the limb's bind point), or, without a body, to the attachment's position as a
// fixed point that follows its transform. Disabling or destroying it frees that end of the rope at once (before
// the next physics step).
//
// Content fields: "rope" (a reference to the Rope), "end" ("Start" or "End").
#include "platform/physics/rope.h"
#include "platform/scene/component.h"

namespace platform {

class RopeAttachment final : public Component {
public:
    static void Reflect(TypeBuilder<RopeAttachment>& type);

    const Ref<Rope>& rope() const { return m_Rope; }
    void SetRope(Ref<Rope> rope);
    RopeEndKind end() const { return m_End; }
    void SetEnd(RopeEndKind end);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<Rope> m_Rope;
    RopeEndKind m_End = RopeEndKind::Start;
};

}  // namespace platform
