/*
 * Steps the Bullet world while its walks over all objects visit a shorter list of those that can
 * move. stepSimulation refreshes m_Moving and raises m_InStep; the overridden passes and the
 * island manager then ask MovingDuringStep for the list and fall back to Bullet's own version when
 * it returns null. The speed limit in integrateTransforms works separately, on Bullet's list of
 * non-static bodies.
 */
#include "platform/physics/moving_objects_world.h"

#include <cstring>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/physics_world.h"

namespace platform {
namespace {

// What Bullet's passes can skip: a plain collision object flagged static that is asleep. Bodies (whose flags
// may change after they joined), riding triggers and ropes are always visited.
bool CanMove(const btCollisionObject& object) {
    // Evaluated when RefreshMoving rebuilds the list, so a plain object's flags and activation
    // count as they were at that moment.
    return object.getInternalType() != btCollisionObject::CO_COLLISION_OBJECT || !object.isStaticObject() ||
           object.isActive();
}

// Bullet's island bookkeeping over the moving objects only. A skipped static collider keeps the island tag -1
// it was made with (its companion id and hit fraction, which Bullet resets to values only read for bodies,
// are never changed for it either).
class MovingObjectsIslands final : public btSimulationIslandManager {
public:
    explicit MovingObjectsIslands(const MovingObjectsWorld& world) : m_World(world) {}

    // Numbers the simulated objects without gaps and makes a union-find of exactly that size, in
    // which findUnions joins touching ones. For a dynamic, a kinematic and another dynamic object
    // the tags are 0, none and 1, and the size is 2.
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        const btAlignedObjectArray<btCollisionObject*>* moving = m_World.MovingDuringStep();
        if (!moving) {
            btSimulationIslandManager::updateActivationState(world, dispatcher);
            return;
        }
        int index = 0;
        for (int i = 0; i < moving->size(); ++i) {
            btCollisionObject* object = (*moving)[i];
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    // Has to walk the same list with the same static-or-kinematic test as updateActivationState,
    // because index must land on the element that object was given there.
    void storeIslandActivationState(btCollisionWorld* world) override {
        const btAlignedObjectArray<btCollisionObject*>* moving = m_World.MovingDuringStep();
        if (!moving) {
            btSimulationIslandManager::storeIslandActivationState(world);
            return;
        }
        int index = 0;
        for (int i = 0; i < moving->size(); ++i) {
            btCollisionObject* object = (*moving)[i];
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(getUnionFind().find(index));
                // Bullet's island building later reads m_sz as a position in the world's full
                // object array. The position in the moving list would be wrong here: a body at 5
                // in the world and 1 in the list must store 5.
                getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                ++index;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
    }

private:
    const MovingObjectsWorld& m_World;
};

}  // namespace

MovingObjectsWorld::MovingObjectsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* configuration,
                                       btSoftBodySolver* softBodySolver)
    : btSoftRigidDynamicsWorld(dispatcher, broadphase, solver, configuration, softBodySolver) {
    // Bullet's world owns its island manager and frees it as Bullet allocates it.
    if (m_ownsIslandManager) {
        // The manager was built in memory from btAlignedAlloc, so it is destroyed by hand and
        // given back with btAlignedFree; a plain delete would not match.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    // Allocated the same way as Bullet's own, so the base destructor can free it while
    // m_ownsIslandManager is true. The manager only keeps the reference to this world at this
    // point.
    void* memory = btAlignedAlloc(sizeof(MovingObjectsIslands), 16);
    m_islandManager = new (memory) MovingObjectsIslands(*this);
    m_ownsIslandManager = true;
}

// The list is made before m_InStep is raised and then serves all substeps of the call.
int MovingObjectsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    RefreshMoving();
    m_InStep = true;
    const int steps = btSoftRigidDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    m_InStep = false;
    return steps;
}

const btAlignedObjectArray<btCollisionObject*>* MovingObjectsWorld::MovingDuringStep() const {
    // Nothing joins or leaves during a step; the size check only guards against a future change of that.
    if (!m_InStep || m_ObjectsSeen.size() != m_collisionObjects.size()) return nullptr;
    return &m_Moving;
}

void MovingObjectsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    m_Joined = true;
    btSoftRigidDynamicsWorld::addCollisionObject(object, group, mask);
}

void MovingObjectsWorld::removeCollisionObject(btCollisionObject* object) {
    m_Joined = true;
    btSoftRigidDynamicsWorld::removeCollisionObject(object);
}

// Keeps the list if nothing joined or left and the pointer arrays are equal. The count == 0 test
// comes first because taking the address of element 0 is not allowed on an empty array.
void MovingObjectsWorld::RefreshMoving() {
    const int count = m_collisionObjects.size();
    if (!m_Joined && count == m_ObjectsSeen.size() &&
        (count == 0 || std::memcmp(&m_ObjectsSeen[0], &m_collisionObjects[0], sizeof(btCollisionObject*) * count) == 0))
        return;
    m_Joined = false;
    m_ObjectsSeen.copyFromArray(m_collisionObjects);
    m_Moving.resize(0);
    for (int i = 0; i < count; ++i)
        if (CanMove(*m_collisionObjects[i])) m_Moving.push_back(m_collisionObjects[i]);
}

void MovingObjectsWorld::updateAabbs() {
    const btAlignedObjectArray<btCollisionObject*>* moving = MovingDuringStep();
    // With forced updates the sleeping static objects need new bounds as well, and the moving list
    // lacks them, so Bullet's full walk is used.
    if (!moving || m_forceUpdateAllAabbs) {
        btSoftRigidDynamicsWorld::updateAabbs();
        return;
    }
    for (int i = 0; i < moving->size(); ++i)
        if ((*moving)[i]->isActive()) updateSingleAabb((*moving)[i]);
}

void MovingObjectsWorld::saveKinematicState(btScalar timeStep) {
    const btAlignedObjectArray<btCollisionObject*>* moving = MovingDuringStep();
    if (!moving) {
        btSoftRigidDynamicsWorld::saveKinematicState(timeStep);
        return;
    }
    for (int i = 0; i < moving->size(); ++i) {
        // upcast gives null for anything that is not a rigid body, such as a trigger object or a
        // soft body.
        btRigidBody* body = btRigidBody::upcast((*moving)[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void MovingObjectsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        const CollisionObjectInfo* info = InfoOf(body);
        // A limit of zero, below zero or NaN means no limit, which also keeps the division below
        // away from a zero speed.
        if (!info || !(info->maxSpeed > 0) || body->isStaticOrKinematicObject()) continue;
        const btScalar speed = body->getLinearVelocity().length();
        // Scaling keeps the direction: (6, 8, 0) has speed 10 and under a limit of 5 becomes (3,
        // 4, 0). Spin is not limited. This must come before the base call, which moves the bodies
        // by that velocity.
        if (speed > info->maxSpeed) body->setLinearVelocity(body->getLinearVelocity() * (info->maxSpeed / speed));
    }
    btSoftRigidDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace platform
