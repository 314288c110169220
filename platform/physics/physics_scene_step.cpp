// PhysicsScene: one step (sync, kinematic moves, the Bullet step, ropes) and the poses written back to the
// transforms, then the step's contacts.
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_scene_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/scene/transform.h"

namespace platform {

using physics_scene_detail::DampingFor;

void PhysicsScene::WriteBack() {
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.body || !link.body->isInWorld()) continue;
        btRigidBody& body = *link.body;
        const bool simulated = !body.isStaticOrKinematicObject() && body.isActive();
        if (!simulated && !link.writeBack) continue;
        link.writeBack = false;
        const btTransform& pose = body.getWorldTransform();
        Transform& transform = component->transform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        NoteOwnWrite(link);
        PlaceRidingTriggers(*component);
    }
    // A simulated body below another one was carried along by its parent's write: its own pose wins.
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.body || !link.body->isInWorld() || link.body->isStaticOrKinematicObject()) continue;
        Transform& transform = component->transform();
        if (transform.ChangeStamp() == link.seenTransformStamp) continue;
        const btTransform& pose = link.body->getWorldTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        NoteOwnWrite(link);
    }
}

// Our own write of a body's pose: noted so the next sync does not take it for a move by the game.
void PhysicsScene::NoteOwnWrite(BodyLink& link) {
    link.seenTransformStamp = link.transform->ChangeStamp();
    for (Collider* collider : link.solids) WatchOf(*collider).seenTransformStamp = collider->transform().ChangeStamp();
    for (Collider* collider : link.triggers) WatchOf(*collider).seenTransformStamp = collider->transform().ChangeStamp();
}

void PhysicsScene::Step(float seconds) {
    Sync();
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.body || !link.body->isInWorld()) continue;
        btRigidBody& body = *link.body;
        if (link.dampingStep != seconds) {
            body.setDamping(DampingFor(component->drag(), seconds), DampingFor(component->angularDrag(), seconds));
            link.dampingStep = seconds;
        }
        if (!link.hasTargetPosition && !link.hasTargetRotation) continue;
        btTransform pose = body.getWorldTransform();
        if (link.hasTargetPosition) pose.setOrigin(ToBullet(link.targetPosition));
        if (link.hasTargetRotation) pose.setRotation(ToBullet(link.targetRotation));
        link.hasTargetPosition = link.hasTargetRotation = false;
        body.setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the interpolation start: Bullet gives it the velocity
        // that reaches the target in this step. A simulated body is placed there.
        if (!body.isKinematicObject()) {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        m_World->World().updateSingleAabb(&body);
        PlaceRidingTriggers(*component);
        link.writeBack = true;
    }
    m_RopeScratch.clear();
    for (Rope* rope : m_Ropes)
        if (RopeSimulation* simulation = rope->Link().simulation.get()) {
            simulation->BeforeStep(seconds);
            m_RopeScratch.push_back(simulation);
        }

    m_World->Step(seconds);

    if (!m_RopeScratch.empty()) {
        RopeSimulation::ProjectAll(m_World->World(), m_RopeScratch.data(), m_RopeScratch.size());
        std::vector<btVector3> points;
        for (Rope* rope : m_Ropes) {
            RopeSimulation* simulation = rope->Link().simulation.get();
            if (!simulation) continue;
            simulation->AfterStep(seconds);
            simulation->CopyPoints(points);
            auto& out = rope->MutablePoints();
            out.resize(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) out[i] = FromBullet(points[i]);
        }
    }
    WriteBack();
    m_Contacts.Collect(m_World->Dispatcher(), m_ContactOffset);
}

void PhysicsScene::DeliverContacts() { m_Contacts.Deliver(); }

}  // namespace platform
