// PhysicsScene: one step (sync, kinematic moves, the Bullet step, ropes) and the poses written back to the
// transforms, then the step's contacts.
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_scene_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/solid_sweep.h"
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

void PhysicsScene::NoteSweptStarts() {
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        link.sweepStep = false;
        if (!link.body || !link.body->isInWorld()) continue;
        const btRigidBody& body = *link.body;
        if (body.isStaticOrKinematicObject() || !body.isActive() || body.getCcdMotionThreshold() <= 0) continue;
        if (body.getCollisionShape()->isConvex()) continue;  // Bullet sweeps these itself
        link.sweepStep = true;
        link.stepStart = body.getCenterOfMassPosition();
    }
}

void PhysicsScene::SweepCompoundBodies() {
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.sweepStep) continue;
        link.sweepStep = false;
        btRigidBody& body = *link.body;
        const btVector3 move = body.getCenterOfMassPosition() - link.stepStart;
        if (move.length() <= body.getCcdMotionThreshold()) continue;
        const btScalar share = FreeTravel(m_World->World(), body, link.stepStart, move, body.getCcdSweptSphereRadius());
        if (share >= 1) continue;
        // Placed where the sweep met the wall, its velocity kept: the contacts of the next step stop it there.
        btTransform placement = body.getWorldTransform();
        placement.setOrigin(link.stepStart + move * share);
        body.setWorldTransform(placement);
        body.setInterpolationWorldTransform(placement);
        m_World->World().updateSingleAabb(&body);
    }
}

// The world held every limited body to its speed before moving it; the rope projection may have sped one up
// again since (a rope caught taut takes back its ends' parting speed). The next step starts within the limit.
void PhysicsScene::HoldSpeedLimits() {
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!(link.info.maxSpeed > 0) || !link.body || link.body->isStaticOrKinematicObject()) continue;
        const btScalar speed = link.body->getLinearVelocity().length();
        if (speed > link.info.maxSpeed)
            link.body->setLinearVelocity(link.body->getLinearVelocity() * (link.info.maxSpeed / speed));
    }
}

void PhysicsScene::Step(float seconds) {
    Sync();
    NotePosesBeforeStep();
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

    NoteSweptStarts();
    m_World->Step(seconds);
    SweepCompoundBodies();

    if (!m_RopeScratch.empty()) {
        RopeSimulation::ProjectAll(m_World->World(), m_RopeScratch.data(), m_RopeScratch.size(), seconds);
        std::vector<btVector3> points;
        for (Rope* rope : m_Ropes) {
            RopeSimulation* simulation = rope->Link().simulation.get();
            if (!simulation) continue;
            simulation->AfterStep(seconds);
            simulation->CopyPoints(points);
            auto& out = rope->MutablePoints();
            rope->MutablePreviousPoints().swap(out);
            out.resize(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) out[i] = FromBullet(points[i]);
        }
    }
    HoldSpeedLimits();
    WriteBack();
    m_Contacts.Collect(m_World->Dispatcher(), m_ContactOffset);
}

void PhysicsScene::DeliverContacts() { m_Contacts.Deliver(); }

}  // namespace platform
