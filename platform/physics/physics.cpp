/*
 * Static entry points for physics queries, layer names and global settings, all answered by the
 * current PhysicsSystem. A query checks its input, builds a QueryFilter, and asks each non-empty
 * world after syncing it with its transforms. Raw Bullet hits are turned into RaycastHit, and the
 * results of several worlds are reduced to the nearest hit or gathered into one list. Invalid
 * geometry gives an empty result, while a missing physics system or a layer number out of range
 * throws.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/errors.h"
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// Looked up on each call and not cached, so the functions here follow whichever system is current.
PhysicsSystem& System() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) throw InvalidOperationException("The engine has no physics.");
    return *system;
}

QueryFilter FilterFor(std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    // The global setting is read only for UseGlobal, at the time of the query; any value other
    // than these two leaves triggers out.
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && System().Parameters().queriesHitTriggers);
    return filter;
}

// The worlds to ask, each brought up to date with its transforms.
std::vector<PhysicsScene*> ReadyWorlds() {
    // Syncing here lets a query see transforms changed since the last step. Empty worlds are
    // neither synced nor asked.
    std::vector<PhysicsScene*> worlds = System().Worlds();
    std::vector<PhysicsScene*> ready;
    for (PhysicsScene* world : worlds)
        if (!world->IsEmpty()) {
            world->Sync();
            ready.push_back(world);
        }
    return ready;
}

RaycastHit ToHit(const RawHit& raw) {
    RaycastHit hit;
    // Colliders store themselves as the user pointer of their shape, the same link the contact
    // tracker follows. A raw hit without a shape yields a null collider.
    hit.collider = Ref<Collider>(static_cast<Collider*>(raw.shape ? raw.shape->getUserPointer() : nullptr));
    hit.point = FromBullet(raw.point);
    hit.normal = FromBullet(raw.normal);
    hit.distance = raw.distance;
    return hit;
}

// Writes the unit direction only on success: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). The
// comparisons are written negated so that NaN fails them too. A maxDistance of infinity or 0
// passes, and callers have to cope with both.
bool ValidCast(const Vector3& direction, float maxDistance, Vector3& unit) {
    const float length = glm::length(direction);
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0)) return false;
    unit = direction / length;
    return true;
}

}  // namespace

// Empty both for a hit without a collider and for a collider without a body.
Ref<Rigidbody> RaycastHit::rigidbody() const {
    if (!collider) return {};
    return collider->attachedRigidbody();
}

// Prefers the body's transform, so a hit on a child collider reports the object that moves as a
// whole, as Collision::transform does.
Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody* body = collider->attachedRigidbody().Get()) return &body->transform();
    return &collider->transform();
}

int LayerMask::NameToLayer(const std::string& name) { return System().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return System().LayerToName(layer); }

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        // A negative layer number adds no bit. Layers 3 and 5 give 8 + 32 = 40. The 1 is unsigned
        // so that layer 31 can be shifted into the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

// hit is written only when something was found, so on false the caller's value is unchanged.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!ValidCast(direction, maxDistance, unit)) return false;
    const QueryFilter filter = FilterFor(layerMask, triggers);
    bool found = false;
    for (PhysicsScene* world : ReadyWorlds()) {
        // Bullet needs a finite end point, and infinity times a zero component would be NaN. An
        // unlimited ray therefore ends where ReachAlong says for this world, plus 1 as a margin,
        // and each world gets its own length.
        const float reach = std::isfinite(maxDistance)
                                ? maxDistance
                                : static_cast<float>(world->World().ReachAlong(ToBullet(origin), ToBullet(unit))) + 1;
        if (!(reach > 0)) continue;
        RawHit raw;
        if (!world->World().RayTestClosest(ToBullet(origin), ToBullet(origin + unit * reach), filter, raw)) continue;
        // On equal distances the hit from the earlier world stays.
        if (found && raw.distance >= hit.distance) continue;
        hit = ToHit(raw);
        found = true;
    }
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Vector3 unit;
    if (!ValidCast(direction, maxDistance, unit)) return hits;
    const QueryFilter filter = FilterFor(layerMask, triggers);
    std::vector<RawHit> raw;
    for (PhysicsScene* world : ReadyWorlds()) {
        const float reach = std::isfinite(maxDistance)
                                ? maxDistance
                                : static_cast<float>(world->World().ReachAlong(ToBullet(origin), ToBullet(unit))) + 1;
        if (!(reach > 0)) continue;
        world->World().RayTestAll(ToBullet(origin), ToBullet(origin + unit * reach), filter, raw);
        for (const RawHit& entry : raw) hits.push_back(ToHit(entry));
    }
    // Each world's hits were appended in turn, so the nearest-first order has to be made across
    // all of them: 2 and 7 from one world and 4 from another become 2, 4, 7. Being stable, the
    // sort leaves hits at equal distance in the order they were gathered.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    // A negative or NaN radius finds nothing, while 0 is accepted. Unlike in Raycast, maxDistance
    // goes to the sweep as it is, even when infinite.
    if (!ValidCast(direction, maxDistance, unit) || !(radius >= 0)) return false;
    const QueryFilter filter = FilterFor(layerMask, triggers);
    bool found = false;
    for (PhysicsScene* world : ReadyWorlds()) {
        RawHit raw;
        if (!world->World().SphereSweepClosest(ToBullet(origin), radius, ToBullet(unit), maxDistance, filter, raw))
            continue;
        if (found && raw.distance >= hit.distance) continue;
        hit = ToHit(raw);
        found = true;
    }
    return found;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, std::uint32_t layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> colliders;
    if (!(radius >= 0)) return colliders;
    const QueryFilter filter = FilterFor(layerMask, triggers);
    std::vector<RawHit> raw;
    for (PhysicsScene* world : ReadyWorlds()) {
        // A radius of 0 is raised to 0.00001, so a query for a single point still tests a sphere
        // with some size. Hits whose shape has no collider are left out of the result.
        world->World().SphereOverlap(ToBullet(position), std::max(radius, 1e-5f), filter, raw);
        for (const RawHit& entry : raw)
            if (auto* collider = static_cast<Collider*>(entry.shape ? entry.shape->getUserPointer() : nullptr))
                colliders.emplace_back(collider);
    }
    return colliders;
}

bool Physics::CheckSphere(const Vector3& position, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // Gathers the full overlap list just to see whether it is empty, so it costs as much as
    // OverlapSphere and treats a bad radius the same way, as no hit.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

Vector3 Physics::gravity() { return System().Parameters().gravity; }

void Physics::SetGravity(const Vector3& gravity) { System().SetGravity(gravity); }

bool Physics::queriesHitTriggers() { return System().Parameters().queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool hit) { System().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers are bits of a 32-bit mask, hence 0 to 31.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.");
    // System() throws here when there is no physics, before the matrix is touched.
    System().Parameters();
    // The matrix records which layers collide, the opposite of ignore, so the flag is inverted
    // here and again in GetIgnoreLayerCollision. MatrixChanged has to follow the write, as it
    // tells the system about the new values.
    ActiveLayerMatrix().Set(layerA, layerB, !ignore);
    System().MatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.");
    System().Parameters();
    return !ActiveLayerMatrix().Collides(layerA, layerB);
}

// Called only for the Sync that ReadyWorlds does on each non-empty world; the returned list is
// dropped.
void Physics::SyncTransforms() { ReadyWorlds(); }

}  // namespace platform
