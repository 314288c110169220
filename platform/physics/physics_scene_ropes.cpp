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
namespace {

// Keeps the rope simulations in line with the scene's ropes and their attachments. SyncRopes
// builds a simulation for a rope that has none, passes on layer, length and damping, and then has
// the ends bound by BindRopeEnd, which asks HolderOf who holds an end and FindBodyFor whether that
// holder sits on a body. RopeLink remembers what an end is bound to, as a body pointer or a pinned
// flag, so binding again leaves an unchanged end alone. ForgetBodyInRopes undoes the bindings to
// one body.
RopeEnd SimulationEnd(RopeEndKind end) { return end == RopeEndKind::Start ? RopeEnd::Start : RopeEnd::End; }

}  // namespace

// Matching is by address. A pointer left behind could later equal a new body at the same address,
// and BindRopeEnd would then take the end as already bound.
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
    const RopeAttachment* ends[2] = {HolderOf(rope, RopeEndKind::Start), HolderOf(rope, RopeEndKind::End)};
    const Vector3 start = ends[0] ? ends[0]->transform().position() : rope.transform().position();
    const float authored = rope.restLength();
    // With no holder at the far end the rope hangs straight down from its start: a rest length of
    // 3 puts the finish 3 below, a rest length of 0 puts it 1 below.
    const Vector3 finish = ends[1] ? ends[1]->transform().position()
                                   : start - Vector3(0, authored > 0 ? authored : 1.0f, 0);
    const float measured = glm::length(finish - start);
    // An authored length wins even if the ends lie further apart: 3 stays 3 between points 5
    // apart. Otherwise the distance counts, held to at least 0.01 so that two ends in one place
    // still give a usable length.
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
    // Bindings noted for an earlier simulation mean nothing to this one; cleared, they make
    // BindRopeEnd attach both ends afresh.
    link.attachedBodies[0] = link.attachedBodies[1] = nullptr;
    link.pinned[0] = link.pinned[1] = false;
    link.seenLayerStamp = rope.gameObject().LayerStamp();
}

// The first match in m_Attachments wins when two attachments claim one end. Null means the end is
// free.
RopeAttachment* PhysicsScene::HolderOf(const Rope& rope, RopeEndKind end) const {
    for (RopeAttachment* attachment : m_Attachments)
        if (attachment->rope().Get() == &rope && attachment->end() == end && !attachment->IsDestroying())
            return attachment;
    return nullptr;
}

// Needs link.simulation to exist, which the first loop of SyncRopes ensures.
void PhysicsScene::BindRopeEnd(Rope& rope, RopeEndKind end) {
    RopeLink& link = rope.Link();
    RopeSimulation& simulation = *link.simulation;
    const int index = static_cast<int>(end);
    const RopeEnd which = SimulationEnd(end);
    const RopeAttachment* holder = HolderOf(rope, end);
    if (!holder) {
        simulation.Detach(which);
        link.attachedBodies[index] = nullptr;
        link.pinned[index] = false;
        return;
    }
    const btVector3 point = ToBullet(holder->transform().position());
    if (Rigidbody* body = FindBodyFor(*holder)) {
        btRigidBody* bulletBody = body->Link().body.get();
        if (link.attachedBodies[index] == bulletBody) return;
        // The pivot is the holder's point in the body's own frame, so it travels and turns with
        // the body: an unrotated body at (0, 2, 0) and a holder at (0, 3, 0) give (0, 1, 0).
        const btVector3 pivot = bulletBody->getWorldTransform().inverse() * point;
        simulation.AttachToBody(which, *bulletBody, pivot);
        link.attachedBodies[index] = bulletBody;
        link.pinned[index] = false;
    } else if (link.pinned[index]) {
        simulation.MovePinnedPoint(which, point);
    } else {
        simulation.AttachToPoint(which, point);
        link.attachedBodies[index] = nullptr;
        link.pinned[index] = true;
    }
}

void PhysicsScene::SyncRopes() {
    if (m_Ropes.empty()) return;
    for (Rope* rope : m_Ropes) {
        RopeLink& link = rope->Link();
        if (!link.simulation) {
            BuildRope(*rope);
            // The flag covers the whole scene: one new rope sends the ends of all ropes through
            // BindRopeEnd below.
            m_RopesDirty = true;
        }
        if (rope->gameObject().LayerStamp() != link.seenLayerStamp) {
            link.seenLayerStamp = rope->gameObject().LayerStamp();
            link.simulation->SetLayerBits(1u << rope->gameObject().layer());
        }
        link.simulation->SetTargetRestLength(link.baseLength * Rope::LengthFactor(rope->stretchingScale()));
        link.simulation->SetSwingDamping(rope->swingDamping());
    }
    // Which attachment holds which end, on which body: bound again only after something changed; pinned
    // points follow their holders' transforms every time.
    for (Rope* rope : m_Ropes)
        for (RopeEndKind end : {RopeEndKind::Start, RopeEndKind::End}) {
            RopeLink& link = rope->Link();
            const int index = static_cast<int>(end);
            if (m_RopesDirty) {
                BindRopeEnd(*rope, end);
            } else if (link.pinned[index]) {
                // A holder being destroyed leaves the point where it is until the destruction frees the end.
                if (const RopeAttachment* holder = HolderOf(*rope, end))
                    link.simulation->MovePinnedPoint(SimulationEnd(end), ToBullet(holder->transform().position()));
            }
        }
    m_RopesDirty = false;
}

}  // namespace platform
