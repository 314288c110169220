// PhysicsScene: bodies and ropes drawn between their last two physics states. Physics steps at 50 Hz and frames
// come at 60 Hz (or any rate), so drawn as simulated every sixth frame would repeat the one before; drawn
// `blend` of the way from the state before the latest step to the state after it, they move evenly, one step
// behind the simulation at most. The simulation never sees this: each transform's own local placement is kept
// and put back bit for bit after drawing, and noted as physics' own write so the next step does not take it
// for a move by the game.
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/scene/transform.h"

namespace platform {

void PhysicsScene::NotePosesBeforeStep() {
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        link.hasPoseBeforeStep = link.body && link.body->isInWorld();
        if (link.hasPoseBeforeStep) link.poseBeforeStep = link.body->getWorldTransform();
    }
}

void PhysicsScene::ShowBetweenSteps(float blend) {
    // Which transforms hold what the latest step wrote, asked of all of them before any moves: showing a parent
    // changes its children's stamps. A body the game has placed since is shown where the game put it.
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        link.shown = false;
        link.inStepWithTransform = link.transform->ChangeStamp() == link.seenTransformStamp;
    }
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.inStepWithTransform || !link.hasPoseBeforeStep || !link.body || !link.body->isInWorld()) continue;
        const btTransform& before = link.poseBeforeStep;
        const btTransform& after = link.body->getWorldTransform();
        if (before.getOrigin() == after.getOrigin() && before.getRotation() == after.getRotation()) continue;
        Transform& transform = component->transform();
        link.ownLocalPosition = transform.localPosition();
        link.ownLocalRotation = transform.localRotation();
        link.shown = true;
        const Vector3 from = FromBullet(before.getOrigin()), to = FromBullet(after.getOrigin());
        const Quaternion turned = glm::slerp(FromBullet(before.getRotation()), FromBullet(after.getRotation()), blend);
        transform.SetPositionAndRotation(from + (to - from) * blend, turned);
    }
    for (Rope* rope : m_Ropes) rope->ShowBetweenSteps(blend);
}

void PhysicsScene::ShowSimulated() {
    for (Rope* rope : m_Ropes) rope->ShowSimulated();
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.shown) continue;
        link.shown = false;
        component->transform().RestoreLocalPlacement(link.ownLocalPosition, link.ownLocalRotation);
    }
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (link.inStepWithTransform) NoteOwnWrite(link);
        link.inStepWithTransform = false;
    }
}

}  // namespace platform
