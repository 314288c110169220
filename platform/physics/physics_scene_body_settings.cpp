// PhysicsScene: a Rigidbody's settings (mass, kinematic flag, gravity, constraints, drag, sleeping, continuous
// collision) and the world parameters, carried over to its Bullet body.
#include <algorithm>

#include "platform/core/time.h"
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_scene_internal.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace platform {

using physics_scene_detail::DampingFor;

namespace {
// How deep continuous collision lets a fast body end inside what it hits, at most.
constexpr btScalar kContinuousSkin = 0.05f;
}  // namespace

void PhysicsScene::ApplyParameters(const PhysicsParameters& parameters) {
    m_World->SetGravity(ToBullet(parameters.gravity));
    m_World->World().getSolverInfo().m_numIterations = std::max(1, parameters.solverIterations);
    m_SleepThreshold = parameters.sleepThreshold;
    m_ContactOffset = parameters.contactOffset;
    for (Rigidbody* body : m_Bodies) BodySettingsChanged(*body);
}

void PhysicsScene::BodySettingsChanged(Rigidbody& component) {
    BodyLink& link = component.Link();
    if (link.scene != this || !link.body) return;
    btRigidBody& body = *link.body;
    const bool wasKinematic = body.isKinematicObject();
    const bool kinematic = component.isKinematic();
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a massless body static; a kinematic body must stay among the moving ones.
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        const btScalar mass = std::max(component.mass(), 1e-6f);
        if (body.getCollisionShape() && body.getCollisionShape()->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * mass * btScalar(0.1);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        if (wasKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (body.getActivationState() == DISABLE_DEACTIVATION || wasKinematic) body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    link.info.maxSpeed = component.maxLinearVelocity();
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(component.useGravity() ? m_World->Gravity() : btVector3(0, 0, 0));

    const RigidbodyConstraints frozen = component.constraints();
    auto free = [frozen](RigidbodyConstraints flag) { return HasAny(frozen, flag) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    // A newly frozen axis stops at once (Bullet's factors only filter what comes next).
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());

    const float step = Time::FixedDeltaTime();
    body.setDamping(DampingFor(component.drag(), step), DampingFor(component.angularDrag(), step));
    link.dampingStep = step;
    body.setSleepingThresholds(m_SleepThreshold, m_SleepThreshold);

    if (component.collisionDetectionMode() == CollisionDetectionMode::Continuous && body.getCollisionShape()) {
        btVector3 low, high;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * btScalar(0.5);
        const btScalar smallest = std::max(btScalar(0.01), half[half.minAxis()]);
        // Swept whenever a step moves it more than kContinuousSkin, as a sphere that leaves it at most that deep
        // inside what it hits: a part falling or flung onto a wall then stops on it instead of up to a step's
        // length inside it (a body falling at 6 units per second went 0.11 into the floor in one step). Bullet
        // does not sweep against what the body already touches, so resting and sliding cost nothing.
        const btScalar skin = std::min(kContinuousSkin, smallest * btScalar(0.2));
        body.setCcdMotionThreshold(skin);
        body.setCcdSweptSphereRadius(smallest - skin);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    if (!kinematic && wasKinematic != kinematic) m_RopesDirty = true;
}

}  // namespace platform
