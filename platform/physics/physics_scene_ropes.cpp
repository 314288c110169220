// PhysicsScene: ropes built in the world and their ends bound to the bodies or points their attachments name.
#include <algorithm>

#include "platform/physics/bullet_conversions.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace platform {

void PhysicsScene::ForgetBodyInRopes(const btRigidBody& body) {
    for (Rope* rope : m_Ropes) {
        RopeLink& link = rope->Link();
        if (!link.simulation) continue;
        for (int end = 0; end < 2; ++end) {
            if (link.attachedBodies[end] != &body) continue;
            link.simulation->Detach(end == 0 ? RopeEnd::Start : RopeEnd::End);
            link.attachedBodies[end] = nullptr;
        }
    }
}

void PhysicsScene::BuildRope(Rope& rope) {
    RopeLink& link = rope.Link();
    const RopeAttachment* ends[2] = {nullptr, nullptr};
    for (RopeAttachment* attachment : m_Attachments)
        if (attachment->rope().Get() == &rope && !ends[static_cast<int>(attachment->end())])
            ends[static_cast<int>(attachment->end())] = attachment;
    const Vector3 start = ends[0] ? ends[0]->transform().position() : rope.transform().position();
    const float authored = rope.restLength();
    const Vector3 finish = ends[1] ? ends[1]->transform().position()
                                   : start - Vector3(0, authored > 0 ? authored : 1.0f, 0);
    const float measured = glm::length(finish - start);
    link.baseLength = authored > 0 ? authored : std::max(measured, 0.01f);
    RopeTuning tuning;
    tuning.segments = std::max(1, rope.segments());
    tuning.mass = std::max(1e-4f, rope.mass());
    tuning.nodeMargin = std::max(0.001f, rope.thickness());
    link.simulation = std::make_unique<RopeSimulation>(m_World->World(), ToBullet(start), ToBullet(finish), link.baseLength,
                                                       tuning, 1u << rope.gameObject().layer());
    link.simulation->SetTargetRestLength(link.baseLength * Rope::LengthFactor(rope.stretchingScale()));
    std::vector<btVector3> points;
    link.simulation->CopyPoints(points);
    auto& out = rope.MutablePoints();
    out.clear();
    for (const btVector3& point : points) out.push_back(FromBullet(point));
    link.attachedBodies[0] = link.attachedBodies[1] = nullptr;
    link.pinned[0] = link.pinned[1] = false;
    link.seenLayerStamp = rope.gameObject().LayerStamp();
}

void PhysicsScene::SyncRopes() {
    if (m_Ropes.empty()) return;
    for (Rope* rope : m_Ropes) {
        RopeLink& link = rope->Link();
        if (!link.simulation) {
            BuildRope(*rope);
            m_RopesDirty = true;
        }
        if (rope->gameObject().LayerStamp() != link.seenLayerStamp) {
            link.seenLayerStamp = rope->gameObject().LayerStamp();
            link.simulation->SetLayerBits(1u << rope->gameObject().layer());
        }
        link.simulation->SetTargetRestLength(link.baseLength * Rope::LengthFactor(rope->stretchingScale()));
    }
    // Which attachment holds which end, on which body: found again only after something changed; pinned
    // points follow their transforms every time.
    for (Rope* rope : m_Ropes) {
        RopeLink& link = rope->Link();
        RopeSimulation& simulation = *link.simulation;
        for (int end = 0; end < 2; ++end) {
            const RopeEnd which = end == 0 ? RopeEnd::Start : RopeEnd::End;
            if (!m_RopesDirty) {
                if (link.pinned[end])
                    for (RopeAttachment* attachment : m_Attachments)
                        if (attachment->rope().Get() == rope && static_cast<int>(attachment->end()) == end) {
                            simulation.MovePinnedPoint(which, ToBullet(attachment->transform().position()));
                            break;
                        }
                continue;
            }
            RopeAttachment* holder = nullptr;
            for (RopeAttachment* attachment : m_Attachments)
                if (attachment->rope().Get() == rope && static_cast<int>(attachment->end()) == end &&
                    !attachment->IsDestroying()) {
                    holder = attachment;
                    break;
                }
            if (!holder) {
                simulation.Detach(which);
                link.attachedBodies[end] = nullptr;
                link.pinned[end] = false;
                continue;
            }
            Rigidbody* body = nullptr;
            for (const Transform* at = &holder->transform(); at && !body; at = at->parent())
                for (const auto& component : at->gameObject().Components()) {
                    auto* candidate = dynamic_cast<Rigidbody*>(component.get());
                    if (candidate && candidate->Link().scene == this && candidate->Link().body) {
                        body = candidate;
                        break;
                    }
                }
            const btVector3 point = ToBullet(holder->transform().position());
            if (body) {
                btRigidBody* bulletBody = body->Link().body.get();
                if (link.attachedBodies[end] == bulletBody) continue;
                const btVector3 pivot = bulletBody->getWorldTransform().inverse() * point;
                simulation.AttachToBody(which, *bulletBody, pivot);
                link.attachedBodies[end] = bulletBody;
                link.pinned[end] = false;
            } else {
                if (link.pinned[end]) {
                    simulation.MovePinnedPoint(which, point);
                    continue;
                }
                simulation.AttachToPoint(which, point);
                link.attachedBodies[end] = nullptr;
                link.pinned[end] = true;
            }
        }
    }
    m_RopesDirty = false;
}

}  // namespace platform
