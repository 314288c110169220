#pragma once
// PhysicsWorld: one Bullet soft-rigid dynamics world with the engine's collision rules and queries.
// Internal to platform/physics (and the benchmarks): it speaks Bullet types; the components speak engine types.
//
// What each Bullet collision object stands for is told by a CollisionObjectInfo in its user pointer; what each
// leaf shape stands for by its user index (the layer, 0 to 31) and user pointer (the engine's collider). The
// rules below read those, so they hold for compound bodies child by child.
//
// Which pairs touch (and so report contacts):
//   - never two parts of the same body, never two layers the collision matrix keeps apart;
//   - a trigger needs a body (kinematic or not) on at least one side: a kinematic limb entering a static
//     spike trigger reports; a static trigger and a static collider never meet;
//   - a solid pair needs a non-kinematic body on at least one side: kinematic and static colliders pass
//     through each other without contacts (a platform moved into a wall is not stopped by it);
//   - rope nodes meet solid colliders only, never triggers or other ropes.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

class btSoftBodyRigidBodyCollisionConfiguration;
class btSoftBodySolver;

namespace platform {

// The 32 x 32 collision matrix: layer a and layer b touch when bit b of Row(a) is set (kept symmetric).
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { SetAll(true); }
    void SetAll(bool collide);
    void Set(int layerA, int layerB, bool collide);
    bool Collides(int layerA, int layerB) const { return (m_Rows[layerA & 31] >> (layerB & 31)) & 1u; }
    std::uint32_t Row(int layer) const { return m_Rows[layer & 31]; }
    // The layers that any of `layerBits` touches.
    std::uint32_t RowsOf(std::uint32_t layerBits) const;

private:
    std::uint32_t m_Rows[32];
};

// The matrix every world of the process uses (the engine has one set of layers).
LayerCollisionMatrix& ActiveLayerMatrix();

struct CollisionObjectInfo {
    enum class Kind : std::uint8_t { StaticCollider, Body, AttachedTrigger, Rope };
    Kind kind = Kind::StaticCollider;
    bool trigger = false;
    std::uint32_t layerBits = 1;          // the layers of the colliders this object carries
    const btRigidBody* body = nullptr;    // the body it is (Body) or rides on (AttachedTrigger)
    btScalar maxSpeed = 0;                // a Body's speed limit (0: none), applied before it moves
    void* owner = nullptr;                // engine-side owner (collider, body state or rope)

    bool HasBody() const { return body != nullptr; }
    bool HasDynamicBody() const { return body && !body->isStaticOrKinematicObject(); }
};

inline CollisionObjectInfo* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<CollisionObjectInfo*>(object->getUserPointer()) : nullptr;
}

// Whether two collision objects may touch under the rules above (layers checked per object; the per-child
// check for compound shapes runs inside Bullet's compound algorithms).
bool PairQualifies(const btCollisionObject* a, const btCollisionObject* b);
// Whether two leaf shapes may touch (layers in the user indices; shapes without a layer always may).
bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);

struct WorldSettings {
    btVector3 gravity{0, -9.81f, 0};
    int solverIterations = 10;
};

// What a query reports: the object, the leaf shape hit, the world point and normal, the fraction of the cast
// travelled (0 to 1) and that as a distance.
struct RawHit {
    const btCollisionObject* object = nullptr;
    const btCollisionShape* shape = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btScalar fraction = 1;
    btScalar distance = 0;
};

struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = true;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btSoftRigidDynamicsWorld& World() { return *m_World; }
    btSoftBodyWorldInfo& SoftBodyInfo() { return m_World->getWorldInfo(); }
    btCollisionDispatcher& Dispatcher() { return *m_Dispatcher; }

    void SetGravity(const btVector3& gravity);
    btVector3 Gravity() const { return m_World->getGravity(); }

    // Adds with the broadphase group and mask taken from the object's info (its layers and their rows).
    void AddCollisionObject(btCollisionObject& object);
    void AddRigidBody(btRigidBody& body);
    void Remove(btCollisionObject& object);
    // After a layer or trigger change: drops the object's pairs and finds them again under the new rules.
    void RefreshFiltering(btCollisionObject& object);
    // Before a shape that was in this world is freed. Ropes meet shapes through a cache of distances that
    // knows each shape by its address: a new shape made where a freed one was would be read as the old one
    // (another size, another place), and a run would depend on where the allocator put its shapes.
    void ForgetShape(const btCollisionShape& shape);

    // One step of `seconds` (no sub-steps, no interpolation).
    void Step(btScalar seconds);

    // The first hit along the ray, skipping hits at its very start (a collider around the origin).
    bool RayTestClosest(const btVector3& from, const btVector3& to, const QueryFilter& filter, RawHit& hit);
    // Every hit along the ray, nearest first.
    void RayTestAll(const btVector3& from, const btVector3& to, const QueryFilter& filter, std::vector<RawHit>& hits);
    // The first collider a sphere moved along `direction` (unit) by `distance` touches, skipping those it
    // already overlaps at its start (also when it moves deeper into them). An infinite distance reaches the
    // end of the world's bounds.
    bool SphereSweepClosest(const btVector3& origin, btScalar radius, const btVector3& direction, btScalar distance,
                            const QueryFilter& filter, RawHit& hit);
    // Every leaf shape overlapping the sphere (touching included), in a fixed order.
    void SphereOverlap(const btVector3& center, btScalar radius, const QueryFilter& filter,
                       std::vector<RawHit>& hits, bool includeTouching = true);
    // How far from `origin` along `direction` the world's contents reach (0 when they all lie behind).
    btScalar ReachAlong(const btVector3& origin, const btVector3& direction) const;

private:
    std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btSoftBodySolver> m_SoftBodySolver;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;
    std::unique_ptr<btSoftRigidDynamicsWorld> m_World;
};

// The layer a leaf shape was given (-1: none) and the filter test for one leaf.
inline int LayerOf(const btCollisionShape* shape) { return shape ? shape->getUserIndex() : -1; }
bool PassesFilter(const btCollisionObject* object, const btCollisionShape* leaf, const QueryFilter& filter);

}  // namespace platform
