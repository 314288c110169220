/*
 * Runs a Bullet world under the platform's own rules for which colliders may meet, and answers
 * ray, overlap and sweep queries in it. A pair passes two gates: the broadphase filter applies the
 * rules that depend on layers and kinds, and the near callback checks these again in each step
 * together with the rules that can change. Compounds are then filtered child by child. The layer
 * rules read one shared matrix, so objects already in a world need RefreshFiltering after it
 * changes. Queries use a QueryFilter instead of the pair rules, first on the object and then on
 * the leaf shape that was hit.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>

#include "platform/physics/moving_objects_world.h"

namespace platform {

// ---- Layers ----

void LayerCollisionMatrix::SetAll(bool collide) {
    for (auto& row : m_Rows) row = collide ? 0xFFFFFFFFu : 0u;
}

// Writes both rows so that the matrix stays symmetric and the order of the layers does not matter.
// Switching off 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
void LayerCollisionMatrix::Set(int layerA, int layerB, bool collide) {
    // The mask keeps the index inside the 32 rows and the shift below 32; a layer of 33 would land
    // on row 1.
    const std::uint32_t a = static_cast<std::uint32_t>(layerA & 31), b = static_cast<std::uint32_t>(layerB & 31);
    if (collide) {
        m_Rows[a] |= 1u << b;
        m_Rows[b] |= 1u << a;
    } else {
        m_Rows[a] &= ~(1u << b);
        m_Rows[b] &= ~(1u << a);
    }
}

// Gives the union of the rows of all layers in the set, that is, every layer that at least one of
// them collides with. An empty set gives 0.
std::uint32_t LayerCollisionMatrix::RowsOf(std::uint32_t layerBits) const {
    // Clearing the lowest set bit leaves zero only when a single bit is set, the case of an object
    // on one layer. For 8 (binary 1000) the count of trailing zeros is 3, so row 3 is returned
    // without the loop.
    if (layerBits != 0 && (layerBits & (layerBits - 1)) == 0) return m_Rows[std::countr_zero(layerBits)];
    std::uint32_t rows = 0;
    for (int layer = 0; layerBits; ++layer, layerBits >>= 1)
        if (layerBits & 1u) rows |= m_Rows[layer];
    return rows;
}

LayerCollisionMatrix& ActiveLayerMatrix() {
    // One matrix serves all worlds of the process, so a change made for one scene holds for the
    // others too.
    static LayerCollisionMatrix matrix;
    return matrix;
}

// ---- Pair rules ----

namespace {

// One colliding combination of layers is enough. An object whose shapes lie on layers 1 and 4
// meets one on layer 2 if either 1 or 4 collides with 2; ShapesMayTouch later sorts out the single
// children.
bool LayersMeet(const CollisionObjectInfo& a, const CollisionObjectInfo& b) {
    return (a.layerBits & ActiveLayerMatrix().RowsOf(b.layerBits)) != 0;
}

// Rules that do not change while the pair lives in the broadphase (layers and kinds); the kinematic rules are
// left to PairQualifies, which runs every step.
bool PairMayEverTouch(const btCollisionObject* a, const btCollisionObject* b) {
    const CollisionObjectInfo* infoA = InfoOf(a);
    const CollisionObjectInfo* infoB = InfoOf(b);
    if (!infoA || !infoB) return true;
    // Colliders of the same body do not push each other apart. The null test matters because two
    // colliders without a body would otherwise count as belonging to the same one.
    if (infoA->body && infoA->body == infoB->body) return false;
    const bool staticA = infoA->kind == CollisionObjectInfo::Kind::StaticCollider;
    const bool staticB = infoB->kind == CollisionObjectInfo::Kind::StaticCollider;
    if (staticA && staticB) return false;
    const bool ropeA = infoA->kind == CollisionObjectInfo::Kind::Rope;
    const bool ropeB = infoB->kind == CollisionObjectInfo::Kind::Rope;
    if (ropeA && ropeB) return false;
    if ((ropeA && infoB->trigger) || (ropeB && infoA->trigger)) return false;
    return LayersMeet(*infoA, *infoB);
}

struct RuleOverlapFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // An object without info has no kind or layers to judge by, so the group and mask given
        // when it was added decide, and both directions must agree.
        if (!InfoOf(a) || !InfoOf(b)) {
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        }
        return PairMayEverTouch(a, b);
    }
};

// The near callback below has applied the pair rules to every broadphase pair; what is left here is Bullet's
// own test (something awake, no pair excluded by an object). Continuous collision also asks this, after the
// layer filter and the contact response test, which already leave out what the rules would.
class RuleDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
};

// A pair that stopped qualifying (a body turned kinematic while touching a wall) drops its old contact points,
// so neither the solver nor the contact report sees stale ones.
void RuleNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!PairQualifies(a, b)) {
        // The algorithm exists only after the default callback has handled the pair once. It is
        // kept here, so the pair can carry on with it if it qualifies again.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                if (manifolds[i]->getNumContacts() > 0) dispatcher.clearManifold(manifolds[i]);
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) { return ShapesMayTouch(a, b); }

// Finds the shape that was really hit. For a compound the index in the shape info is read as the
// number of the child; without info, or with an index out of range, the object's whole shape is
// returned.
const btCollisionShape* LeafShape(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape && shape->isCompound() && info && info->m_triangleIndex >= 0) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (info->m_triangleIndex < compound->getNumChildShapes())
            return compound->getChildShape(info->m_triangleIndex);
    }
    return shape;
}

// The coarse test, made before any shape is looked at. Objects without info and ropes are not
// reported by queries. The layer bits may cover several shapes, so passing here means only that
// some shape may be wanted.
bool ObjectPassesFilter(const btCollisionObject* object, const QueryFilter& filter) {
    const CollisionObjectInfo* info = InfoOf(object);
    if (!info || info->kind == CollisionObjectInfo::Kind::Rope) return false;
    if (info->trigger && !filter.hitTriggers) return false;
    return (info->layerBits & filter.layerMask) != 0;
}

}  // namespace

bool PassesFilter(const btCollisionObject* object, const btCollisionShape* leaf, const QueryFilter& filter) {
    if (!ObjectPassesFilter(object, filter)) return false;
    // The leaf's own layer decides in the end. With a mask of 2 (layer 1 only), an object with
    // shapes on layers 1 and 4 passes the first test, but a hit on its layer 4 shape is dropped
    // here. A negative layer means the shape has none of its own, so the object's test stands.
    const int layer = LayerOf(leaf);
    return layer < 0 || ((filter.layerMask >> layer) & 1u);
}

// The layer rule for two single shapes. It is needed because two compounds become a pair as soon
// as any of their layers meet, though other children of theirs may have to ignore each other.
bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const int layerA = LayerOf(a), layerB = LayerOf(b);
    if (layerA < 0 || layerB < 0) return true;
    return ActiveLayerMatrix().Collides(layerA, layerB);
}

// The complete pair rule, asked in each step because a body can change between kinematic and
// dynamic while the pair lives on.
bool PairQualifies(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    const CollisionObjectInfo* infoA = InfoOf(a);
    const CollisionObjectInfo* infoB = InfoOf(b);
    if (!infoA || !infoB) return true;
    if (!PairMayEverTouch(a, b)) return false;
    // A rope that got this far faces something that is neither a rope nor a trigger, and it needs
    // no dynamic body on the other side to collide with it.
    if (infoA->kind == CollisionObjectInfo::Kind::Rope || infoB->kind == CollisionObjectInfo::Kind::Rope) return true;
    // A trigger needs a body of any sort on one side, so a kinematic body sets it off. Solid
    // colliders need a dynamic one, since between two kinematic bodies there is nothing the solver
    // could move.
    if (infoA->trigger || infoB->trigger) return infoA->HasBody() || infoB->HasBody();
    return infoA->HasDynamicBody() || infoB->HasDynamicBody();
}

// ---- World ----

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) {
    // These hooks are globals of Bullet, not settings of this world. Each world stores the same
    // function, so making several worlds is harmless, but a different function would change the
    // rule for all of them.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, 4.6 MB written through when
    // the world is made; a scene of ours has tens of touching pairs (the creature in the sandbox: 5 manifolds,
    // 9 pairs). Past its pools Bullet allocates from the heap, so a crowded scene only pays a little more.
    btDefaultCollisionConstructionInfo construction;
    construction.m_defaultMaxPersistentManifoldPoolSize = 256;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    m_Configuration = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>(construction);
    m_Dispatcher = std::make_unique<RuleDispatcher>(m_Configuration.get());
    m_Dispatcher->setNearCallback(&RuleNearCallback);
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Filter = std::make_unique<RuleOverlapFilter>();
    // The pair cache keeps only the pointer, so m_Filter has to stay alive for as long as the
    // broadphase can form pairs.
    m_Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_Filter.get());
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_SoftBodySolver = std::make_unique<btDefaultSoftBodySolver>();
    m_World = std::make_unique<MovingObjectsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                   m_Configuration.get(), m_SoftBodySolver.get());
    // Static walls never move by themselves: only objects that are awake get new bounds each step (a moved
    // static collider updates its own bounds when it is moved), and the world's per-step passes skip them.
    m_World->setForceUpdateAllAabbs(false);
    m_World->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    btSoftBodyWorldInfo& info = m_World->getWorldInfo();
    // With no air or water around them, soft bodies get neither drag nor lift.
    info.air_density = 0;
    info.water_density = 0;
    // Sets up the cache of shape distances used for contacts between soft bodies and rigid shapes;
    // ForgetShape removes entries from it.
    info.m_sparsesdf.Initialize();
    SetGravity(settings.gravity);
}

PhysicsWorld::~PhysicsWorld() {
    // Owners remove their objects first; anything left (constraints of a broken owner) is only detached.
    for (int i = m_World->getNumConstraints() - 1; i >= 0; --i) m_World->removeConstraint(m_World->getConstraint(i));
    btCollisionObjectArray& objects = m_World->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) m_World->removeCollisionObject(objects[i]);
    // The world holds plain pointers to the dispatcher, broadphase and solvers, so it is destroyed
    // here while they still exist.
    m_World.reset();
}

void PhysicsWorld::SetGravity(const btVector3& gravity) {
    m_World->setGravity(gravity);
    // Soft bodies read gravity from this separate record, so both have to be set or ropes would
    // fall differently from rigid bodies.
    m_World->getWorldInfo().m_gravity = gravity;
}

void PhysicsWorld::AddCollisionObject(btCollisionObject& object) {
    const CollisionObjectInfo* info = InfoOf(&object);
    // The group is the set of the object's layers and the mask is what those layers collide with.
    // An object on layer 3 gets group 8, and if layer 3 ignores only layer 5, mask 0xFFFFFFDF.
    // Without info, -1 sets all bits.
    const int group = info ? static_cast<int>(info->layerBits) : -1;
    const int mask = info ? static_cast<int>(ActiveLayerMatrix().RowsOf(info->layerBits)) : -1;
    m_World->addCollisionObject(&object, group, mask);
}

void PhysicsWorld::AddRigidBody(btRigidBody& body) {
    const CollisionObjectInfo* info = InfoOf(&body);
    const int group = info ? static_cast<int>(info->layerBits) : -1;
    const int mask = info ? static_cast<int>(ActiveLayerMatrix().RowsOf(info->layerBits)) : -1;
    // Added as a rigid body rather than as a plain object, so that the world also gives it gravity
    // and simulates its motion.
    m_World->addRigidBody(&body, group, mask);
}

void PhysicsWorld::Remove(btCollisionObject& object) {
    // Each kind leaves through its own call, because the world keeps soft and rigid bodies in
    // lists of their own besides the common one.
    if (auto* soft = btSoftBody::upcast(&object)) {
        m_World->removeSoftBody(soft);
    } else if (auto* body = btRigidBody::upcast(&object)) {
        m_World->removeRigidBody(body);
    } else {
        m_World->removeCollisionObject(&object);
    }
}

void PhysicsWorld::RefreshFiltering(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // No proxy means the object is in no world; it gets its filter values when it is added.
    if (!proxy) return;
    if (const CollisionObjectInfo* info = InfoOf(&object)) {
        // Written before the refresh, because Bullet makes a new proxy from the group and mask of
        // the old one. The new proxy's pairs then go through the overlap filter again.
        proxy->m_collisionFilterGroup = static_cast<int>(info->layerBits);
        proxy->m_collisionFilterMask = static_cast<int>(ActiveLayerMatrix().RowsOf(info->layerBits));
    }
    m_World->refreshBroadphaseProxy(&object);
}

// Call this before a shape is freed. The distance cache recognises shapes by address, so a new
// shape at the same address could otherwise be given the distances of the old one.
void PhysicsWorld::ForgetShape(const btCollisionShape& shape) {
    auto& distances = m_World->getWorldInfo().m_sparsesdf;
    if (distances.ncells > 0) distances.RemoveReferences(const_cast<btCollisionShape*>(&shape));
}

// Zero substeps makes Bullet advance by exactly this time in one step, without its own
// accumulator, since the caller already works with a fixed step.
void PhysicsWorld::Step(btScalar seconds) { m_World->stepSimulation(seconds, 0, seconds); }

// ---- Queries ----

namespace {

// A ray or sweep result as a hit: the normal in world space (Bullet may report it in the object's own) and of unit
// length; the caller sets the point.
RawHit HitOf(const btCollisionObject* object, const btCollisionShape* leaf, btScalar fraction,
             const btVector3& normal, bool normalInWorldSpace) {
    RawHit hit;
    hit.object = object;
    hit.shape = leaf;
    hit.fraction = fraction;
    // Only the rotation is applied, because a normal is a direction and must not be shifted by the
    // object's position.
    hit.normal = normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    hit.normal.normalize();
    return hit;
}

struct ClosestRayCallback final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    RawHit hit;
    btVector3 from, to;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionShape* leaf = LeafShape(result.m_collisionObject, result.m_localShapeInfo);
        // Returning the current fraction unchanged tells Bullet to ignore this hit and go on
        // searching at the same length.
        if (!PassesFilter(result.m_collisionObject, leaf, filter)) return m_closestHitFraction;
        // A hit at the very start is the ray leaving a collider around its origin, not meeting one.
        if (result.m_hitFraction <= 0 || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Shortens the ray to this hit, so that only nearer ones count from here on. With hits
        // arriving at 0.6, 0.3 and 0.5, the second replaces the first and the third is refused.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        found = true;
        hit = HitOf(result.m_collisionObject, leaf, result.m_hitFraction, result.m_hitNormalLocal, normalInWorldSpace);
        hit.point = from.lerp(to, result.m_hitFraction);
        return result.m_hitFraction;
    }
};

struct AllRayCallback final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    std::vector<RawHit>* hits = nullptr;
    btVector3 from, to;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionShape* leaf = LeafShape(result.m_collisionObject, result.m_localShapeInfo);
        if (!PassesFilter(result.m_collisionObject, leaf, filter) || result.m_hitFraction <= 0) return 1;
        RawHit hit =
            HitOf(result.m_collisionObject, leaf, result.m_hitFraction, result.m_hitNormalLocal, normalInWorldSpace);
        hit.point = from.lerp(to, result.m_hitFraction);
        hits->push_back(hit);
        return 1;  // keep the full length: every hit is wanted
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    std::vector<RawHit>* hits = nullptr;
    bool includeTouching = true;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        // Bullet may pass the probe as either of the two objects, so the other one has to be
        // picked out before anything is read from it.
        const bool otherIsFirst = wrap0->getCollisionObject() != self;
        const btCollisionObjectWrapper* other = otherIsFirst ? wrap0 : wrap1;
        const btScalar distance = point.getDistance();
        // Distance is negative where the shapes overlap and zero where they just touch. With
        // includeTouching a distance of 0 counts; without it only real penetration does.
        if (includeTouching ? distance > 0 : distance >= 0) return 0;
        const btCollisionShape* leaf = other->getCollisionShape();
        if (!PassesFilter(other->getCollisionObject(), leaf, filter)) return 0;
        // Bullet can report several contact points for one shape. The first is kept, so each
        // object and shape pair appears once in the list.
        for (const RawHit& known : *hits)
            if (known.object == other->getCollisionObject() && known.shape == leaf) return 0;
        RawHit hit;
        hit.object = other->getCollisionObject();
        hit.shape = leaf;
        hit.point = otherIsFirst ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
        // Bullet's normal points from the second object to the first. It is flipped when the
        // collider is the first, so the result points from the collider towards the probe either
        // way.
        hit.normal = otherIsFirst ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
        hit.fraction = 0;
        hits->push_back(hit);
        return 0;
    }
};

struct ClosestSweepCallback final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    // Must be set before the sweep, as it is read without a null test.
    const std::vector<RawHit>* excluded = nullptr;
    RawHit hit;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionShape* leaf = LeafShape(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!PassesFilter(result.m_hitCollisionObject, leaf, filter)) return m_closestHitFraction;
        // Both object and shape must match, so a sweep that starts inside one child of a compound
        // can still hit another child.
        for (const RawHit& overlapping : *excluded)
            if (overlapping.object == result.m_hitCollisionObject && overlapping.shape == leaf)
                return m_closestHitFraction;
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        found = true;
        hit = HitOf(result.m_hitCollisionObject, leaf, result.m_hitFraction, result.m_hitNormalLocal,
                    normalInWorldSpace);
        // Despite the name of the field, Bullet gives this point in world space, so it needs no
        // transform.
        hit.point = result.m_hitPointLocal;
        return result.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::RayTestClosest(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                                  RawHit& hit) {
    ClosestRayCallback callback;
    callback.filter = filter;
    callback.from = from;
    callback.to = to;
    m_World->rayTest(from, to, callback);
    // On a miss the caller's hit is left as it was.
    if (!callback.found) return false;
    hit = callback.hit;
    hit.distance = hit.fraction * (to - from).length();
    return true;
}

void PhysicsWorld::RayTestAll(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                              std::vector<RawHit>& hits) {
    hits.clear();
    AllRayCallback callback;
    callback.filter = filter;
    callback.hits = &hits;
    callback.from = from;
    callback.to = to;
    m_World->rayTest(from, to, callback);
    const btScalar length = (to - from).length();
    for (RawHit& hit : hits) hit.distance = hit.fraction * length;
    // Bullet reports hits in the order it visits objects, not by distance. The stable sort keeps
    // that order for hits at equal fractions.
    std::stable_sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
}

void PhysicsWorld::SphereOverlap(const btVector3& center, btScalar radius, const QueryFilter& filter,
                                 std::vector<RawHit>& hits, bool includeTouching) {
    hits.clear();
    if (!(radius > 0)) return;
    btSphereShape sphere(radius);
    // The probe is never added to the world. It lives only for this call, so nothing else can
    // collide with it and there is nothing to remove.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform placement;
    placement.setIdentity();
    placement.setOrigin(center);
    probe.setWorldTransform(placement);
    OverlapCallback callback;
    callback.filter = filter;
    callback.self = &probe;
    callback.hits = &hits;
    callback.includeTouching = includeTouching;
    m_World->contactTest(&probe, callback);
}

// Finds how far a line can run before it leaves the bounds of everything in the broadphase, in
// multiples of direction. Each axis gives the distance to its farther wall, and the smallest of
// these is the way out. From x = 2 along +x with bounds from -10 to 10, the values are -12 and 8,
// so the reach is 8. It is 0 if the bounds lie behind the origin.
btScalar PhysicsWorld::ReachAlong(const btVector3& origin, const btVector3& direction) const {
    btVector3 low, high;
    m_Broadphase->getBroadphaseAabb(low, high);
    btScalar farthest = std::numeric_limits<btScalar>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar d = direction[axis];
        // A line parallel to this axis cannot cross its walls, and dividing would fail. If it
        // starts outside them it misses the bounds altogether; otherwise the axis sets no limit.
        if (d == 0) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return 0;
            continue;
        }
        const btScalar t1 = (low[axis] - origin[axis]) / d;
        const btScalar t2 = (high[axis] - origin[axis]) / d;
        farthest = std::min(farthest, std::max(t1, t2));
    }
    // Still infinite only if no axis set a limit, as with a zero direction, which leads nowhere.
    if (!std::isfinite(farthest) || farthest < 0) return 0;
    return farthest;
}

// The direction is expected to have unit length, because reach scales it and is then used as the
// length of the path.
bool PhysicsWorld::SphereSweepClosest(const btVector3& origin, btScalar radius, const btVector3& direction,
                                      btScalar distance, const QueryFilter& filter, RawHit& hit) {
    if (!(radius > 0)) {
        // A radius that is not positive makes the sweep a plain ray. The extra 1 puts the end
        // beyond the bounds, since a hit at fraction 1 exactly is refused.
        const btScalar reach = std::isfinite(distance) ? distance : ReachAlong(origin, direction) + 1;
        return reach > 0 && RayTestClosest(origin, origin + direction * reach, filter, hit);
    }
    // A sweep reports a collider it starts inside at distance zero; such colliders are not in its way.
    std::vector<RawHit> overlapping;
    // Touching is left out on purpose: a collider the sphere only rests against is not excluded
    // and can still stop the sweep.
    SphereOverlap(origin, radius, filter, overlapping, /*includeTouching=*/false);

    btScalar reach = distance;
    // Bullet needs a finite end point. With bounds ending 8 away and a radius of 0.5, the reach is
    // 8 + 1 + 1 = 10, which leaves room for the sphere itself.
    if (!std::isfinite(reach)) reach = ReachAlong(origin, direction) + 2 * radius + 1;
    if (!(reach > 0)) return false;

    btSphereShape sphere(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(origin);
    to.setOrigin(origin + direction * reach);
    ClosestSweepCallback callback;
    callback.filter = filter;
    callback.excluded = &overlapping;
    m_World->convexSweepTest(&sphere, from, to, callback, 0);
    if (!callback.found) return false;
    hit = callback.hit;
    // Turns the fraction back into a length: a hit at 0.4 of a reach of 10 is 4 away, however far
    // the end point was set.
    hit.distance = hit.fraction * reach;
    return true;
}

}  // namespace platform
