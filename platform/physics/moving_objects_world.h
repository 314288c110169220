#pragma once
// MovingObjectsWorld: Bullet's soft-rigid dynamics world whose per-step passes over every collision object visit
// only the objects that can move. Internal to platform/physics (PhysicsWorld makes one).
//
// Bullet walks its whole object array four times a step (kinematic states, bounds, and twice for the
// simulation islands), although a static collider never takes part: it is asleep (no bounds update), not a
// rigid body (no kinematic state) and outside every island. A level of thousands of walls paid for those walks
// on every step. Here the passes skip static colliders — plain collision objects flagged static and asleep,
// which is how PhysicsScene adds them — and visit every other object in Bullet's own order, with Bullet's own
// tests, so a step computes exactly what Bullet's would. The list of moving objects is made again only when an
// object joined or left since the previous step, or the object array changed (a comparison of the pointer
// arrays, for soft bodies, which join and leave past the calls below). Outside a step (or with forced bounds updates) Bullet's own
// passes run.
//
// It also holds simulated bodies to their speed limits, between the solver and the move of each step.
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

namespace platform {

class MovingObjectsWorld final : public btSoftRigidDynamicsWorld {
public:
    MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* configuration, btSoftBodySolver* softBodySolver);

    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
    // Joining and leaving remake the moving list: an object made where a freed one was (Bullet reuses its blocks)
    // can take the freed one's place in the object array, same pointer, and pass a comparison of the arrays.
    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void updateAabbs() override;

    // The objects that can move, in the order of the object array, while a step runs; nullptr otherwise.
    const btAlignedObjectArray<btCollisionObject*>* MovingDuringStep() const;

protected:
    void saveKinematicState(btScalar timeStep) override;
    // Bodies with a speed limit (CollisionObjectInfo::maxSpeed) are slowed to it first, after the solver.
    void integrateTransforms(btScalar timeStep) override;

private:
    void RefreshMoving();

    btAlignedObjectArray<btCollisionObject*> m_ObjectsSeen;  // the object array m_Moving was made from
    btAlignedObjectArray<btCollisionObject*> m_Moving;
    bool m_InStep = false;
    bool m_Joined = true;  // an object joined or left since the moving list was made
};

}  // namespace platform
