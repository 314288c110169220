/*
 * Answers how far a body can move before a wall stops it, by sweeping one sphere through the
 * collision world. SweepRadiusOf sizes the sphere from the body's shape, and FreeTravel runs the
 * sweep with SolidAheadCallback, which first rejects objects that should not block and then
 * contacts that do not oppose the move. The closest contact left, less a clearance, becomes a
 * share of the move.
 */
#include "platform/physics/solid_sweep.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/physics_world.h"

namespace platform {
namespace {

// See SweepRadiusOf. (Thinner, as the continuous-collision sphere at 0.8 of the size once was, the rope
// projection pressed the body 0.15 into the corner of a block.)
constexpr btScalar kSweepSkin = 0.05f;
// What the sweep keeps between the body and the surface that stops it.
constexpr btScalar kClearance = 0.01f;

struct SolidAheadCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SolidAheadCallback(const btRigidBody& self, const btVector3& from, const btVector3& to, const btVector3& move)
        : ClosestConvexResultCallback(from, to), m_Self(self), m_Move(move) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &m_Self) return false;
        const CollisionObjectInfo* info = InfoOf(object);
        const CollisionObjectInfo* own = InfoOf(&m_Self);
        // An object without info is judged by its Bullet flags and the base class's group and mask
        // test instead of by layers.
        if (!info) return object->isStaticOrKinematicObject() && object->hasContactResponse() &&
                          ClosestConvexResultCallback::needsCollision(proxy);
        if (info->trigger || info->kind == CollisionObjectInfo::Kind::Rope) return false;
        if (info->HasDynamicBody()) return false;
        if (own && (info->layerBits & ActiveLayerMatrix().RowsOf(own->layerBits)) == 0) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Returning the closest fraction unchanged drops this contact without shortening the
        // sweep, so a wall further along can still be found.
        if (normal.dot(m_Move) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }
    const btRigidBody& m_Self;
    btVector3 m_Move;
};

}  // namespace

btScalar SweepRadiusOf(const btRigidBody& body) {
    btVector3 low, high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * btScalar(0.5);
    // A smallest half size of 0.5 gives 0.45; one of 0.04 gives the 0.01 floor instead of a
    // negative radius.
    return std::max(btScalar(0.01), half[half.minAxis()] - kSweepSkin);
}

btScalar FreeTravel(btCollisionWorld& world, const btRigidBody& body, const btVector3& from, const btVector3& move,
                    btScalar radius) {
    const btScalar length = move.length();
    if (length < btScalar(1e-5)) return 1;
    btSphereShape sphere(radius);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), from + move);
    SolidAheadCallback callback(body, start.getOrigin(), end.getOrigin(), move);
    world.convexSweepTest(&sphere, start, end, callback, 0);
    if (!callback.hasHit()) return 1;
    // The clearance is a distance, so it is divided by the length: a move of 2 hit at 0.5 gives
    // 0.5 - 0.01 / 2 = 0.495. A hit nearer than the clearance gives 0, not a move backwards.
    return std::max(btScalar(0), callback.m_closestHitFraction - kClearance / length);
}

}  // namespace platform
