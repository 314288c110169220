/*
 * Hands a rope attachment to its scene's PhysicsScene when it is enabled or edited while active,
 * and takes it out on disable or destroy; the rope itself is never touched here.
 */
#include "platform/physics/rope_attachment.h"

#include "platform/content/type_registry.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/scene.h"

GRIPLING_ENUM_NAMES(platform::RopeEndKind, {platform::RopeEndKind::Start, "Start"}, {platform::RopeEndKind::End, "End"})

namespace platform {

void RopeAttachment::Reflect(TypeBuilder<RopeAttachment>& type) {
    type.Field("rope", &RopeAttachment::m_Rope).Field("end", &RopeAttachment::m_End);
}

void RopeAttachment::SetRope(Ref<Rope> rope) {
    m_Rope = std::move(rope);
    // Add runs again for an attachment OnEnable already added, so the new rope is picked up; an
    // inactive one just keeps the value until OnEnable.
    if (IsActiveAndEnabled()) PhysicsScene::Of(*this).Add(*this);
}

void RopeAttachment::SetEnd(RopeEndKind end) {
    m_End = end;
    if (IsActiveAndEnabled()) PhysicsScene::Of(*this).Add(*this);
}

void RopeAttachment::OnEnable() { PhysicsScene::Of(*this).Add(*this); }

void RopeAttachment::OnDisable() {
    // The lookup may yield null, in which case there is nothing to leave.
    if (auto* scene = gameObject().scene().FindExtension<PhysicsScene>()) scene->Remove(*this);
}

void RopeAttachment::OnDestroy() {
    if (auto* scene = gameObject().scene().FindExtension<PhysicsScene>()) scene->Remove(*this);
}

}  // namespace platform

