// PhysicsScene: transforms and layers changed by the game, carried over to the Bullet objects before a step or
// a query (found by their change stamps).
#include <cmath>

#include "platform/physics/bullet_conversions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_scene_internal.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

using physics_scene_detail::AncestryOf;
using physics_scene_detail::ColliderWorldPose;
using physics_scene_detail::ObjectWorldPose;

// Carries changes of pose, scale, parent and layer from the scene to Bullet, doing work only where
// a change stamp differs from the one last seen. Sync runs the order: pending structure, bodies,
// colliders, structure again if the colliders asked for it, and ropes last. Small changes are
// applied in place, while a change of body or scale only raises m_StructureDirty and is left to
// ResolveStructure. Moves of static colliders also wake the bodies around them.
bool SameTransform(const btTransform& a, const btTransform& b) {
    // Squared distance, so positions within 1e-7 count as equal. The absolute value of the dot
    // product lets a quaternion match its negative, which is the same rotation.
    return (a.getOrigin() - b.getOrigin()).length2() < btScalar(1e-14) &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < btScalar(1e-9);
}

struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const CollisionObjectInfo* info = InfoOf(object);
        if (info && info->kind == CollisionObjectInfo::Kind::Body && info->HasDynamicBody()) object->activate(true);
        return true;
    }
};

}  // namespace

// Tests bounding boxes, not shapes, so a body that is merely close may be woken too.
void PhysicsScene::WakeBodiesAround(const btVector3& low, const btVector3& high) {
    WakeCallback callback;
    m_World->World().getBroadphase()->aabbTest(low, high, callback);
}

void PhysicsScene::PlaceStatic(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (!link.object) return;
    btVector3 oldLow, oldHigh, newLow, newHigh;
    // The old box has to be read before the move: bodies that rested there must wake and fall,
    // just as those at the new place must wake and collide.
    link.object->getCollisionShape()->getAabb(link.object->getWorldTransform(), oldLow, oldHigh);
    link.object->setWorldTransform(ColliderWorldPose(collider));
    if (!link.inWorld) return;
    m_World->World().updateSingleAabb(link.object.get());
    link.object->getCollisionShape()->getAabb(link.object->getWorldTransform(), newLow, newHigh);
    // One box covers both places and the gap between: spans of 0 to 1 and 5 to 6 on an axis become
    // 0 to 6.
    oldLow.setMin(newLow);
    oldHigh.setMax(newHigh);
    WakeBodiesAround(oldLow, oldHigh);
}

// Reads the body's Bullet pose, so it has to be called after that pose is set.
void PhysicsScene::PlaceRidingTriggers(Rigidbody& body) {
    BodyLink& link = body.Link();
    for (Collider* collider : link.triggers) {
        ColliderLink& colliderLink = collider->Link();
        if (!colliderLink.object) continue;
        colliderLink.object->setWorldTransform(link.body->getWorldTransform() * colliderLink.local);
        if (colliderLink.inWorld) m_World->World().updateSingleAabb(colliderLink.object.get());
    }
}

void PhysicsScene::SyncBodyTransform(Rigidbody& component) {
    BodyLink& link = component.Link();
    link.seenTransformStamp = component.transform().ChangeStamp();
    if (!link.body) return;
    btRigidBody& body = *link.body;
    const btTransform pose = ObjectWorldPose(component.transform());
    // A stamp can change without a new pose, for example after a change of scale; such a body is
    // neither moved nor woken.
    if (SameTransform(pose, body.getWorldTransform())) return;
    // Moved by the game: placed there at once (a teleport; velocity kept for a simulated body).
    body.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses. Setting
    // both keeps a teleport from counting as fast motion.
    body.setInterpolationWorldTransform(pose);
    if (!body.isStaticOrKinematicObject()) body.activate(true);
    if (body.isInWorld()) m_World->World().updateSingleAabb(&body);
    PlaceRidingTriggers(component);
}

void PhysicsScene::SyncColliderTransform(Collider& collider) {
    ColliderLink& link = collider.Link();
    const Transform& transform = collider.transform();
    WatchOf(collider).seenTransformStamp = transform.ChangeStamp();
    const std::size_t ancestry = AncestryOf(transform);
    // The hash spares the search through components while the chain of parents is unchanged. A new
    // parent under the same body falls through to the checks below.
    if (ancestry != link.ancestry) {
        link.ancestry = ancestry;
        if (FindBodyFor(collider) != link.body) {
            m_StructureDirty = true;  // re-parented onto or off a body
            return;
        }
    }
    const Vector3 scale = transform.lossyScale();
    if (scale != link.shapeScale) {
        // Scale is part of the shape, so the collider needs a new one; AttachCollider will then
        // also read its placement afresh.
        link.shapeDirty = true;
        m_StructureDirty = true;
        return;
    }
    if (!link.body) {
        PlaceStatic(collider);
        return;
    }
    // On a body: moved relative to it? (Its body's own moves leave the local placement unchanged.)
    const btTransform local = ObjectWorldPose(link.body->transform()).inverse() * ColliderWorldPose(collider);
    if (SameTransform(local, link.local)) return;
    link.local = local;
    BodyLink& bodyLink = link.body->Link();
    if (collider.isTrigger()) {
        PlaceRidingTriggers(*link.body);
        return;
    }
    if (bodyLink.compound) {
        // The position in solids is also the child index, as any change to the list frees the
        // compound until RebuildBody makes both match again.
        for (std::size_t i = 0; i < bodyLink.solids.size(); ++i)
            if (bodyLink.solids[i] == &collider)
                bodyLink.compound->updateChildTransform(static_cast<int>(i), local, true);
        if (bodyLink.body->isInWorld()) m_World->World().updateSingleAabb(bodyLink.body.get());
    } else {
        link.shapeDirty = false;
        TakeBodyOut(*link.body);  // a lone collider moved off the body's origin: the body needs a compound
        // TakeBodyOut marks only the body; this flag is what brings ResolveStructure round to
        // rebuild it and return it to the world.
        m_StructureDirty = true;
    }
}

void PhysicsScene::SyncLayer(Collider& collider) {
    ColliderLink& link = collider.Link();
    WatchOf(collider).seenLayerStamp = collider.gameObject().LayerStamp();
    const int layer = collider.gameObject().layer();
    if (layer == link.layer) return;
    link.layer = layer;
    if (link.shape) link.shape->setUserIndex(layer);
    // Only static colliders and triggers have an object; a solid's layer reaches Bullet through
    // its body below.
    if (link.object) {
        link.info.layerBits = 1u << layer;
        if (link.inWorld) m_World->RefreshFiltering(*link.object);
    }
    if (link.body && !collider.isTrigger()) {
        BodyLink& bodyLink = link.body->Link();
        // Gathered anew from all solids, since another one may still use the old layer: layers 0
        // and 3 give 9, and moving the second to layer 0 leaves 1.
        std::uint32_t layers = 0;
        for (Collider* solid : bodyLink.solids) layers |= 1u << solid->Link().layer;
        bodyLink.info.layerBits = layers;
        if (bodyLink.body->isInWorld()) {
            m_World->RefreshFiltering(*bodyLink.body);
            // A body at rest may now pass through what it lay on, or meet something it ignored.
            bodyLink.body->activate(true);
        }
    }
}

void PhysicsScene::Sync() {
    // Done before the loops so that new colliders already have their shape and body when their
    // stamps are compared.
    if (m_StructureDirty) ResolveStructure();
    for (Rigidbody* body : m_Bodies)
        if (body->Link().transform->ChangeStamp() != body->Link().seenTransformStamp) SyncBodyTransform(*body);
    // Nothing below adds or removes colliders: a change of structure waits for ResolveStructure.
    for (std::size_t i = 0; i < m_ColliderWatches.size(); ++i) {
        // Entry i must describe m_Colliders[i]; the two lists are walked by one index.
        const ColliderWatch& watch = m_ColliderWatches[i];
        if (watch.transform->ChangeStamp() != watch.seenTransformStamp) SyncColliderTransform(*m_Colliders[i]);
        if (watch.gameObject->LayerStamp() != watch.seenLayerStamp) SyncLayer(*m_Colliders[i]);
    }
    if (m_StructureDirty) ResolveStructure();
    // Last, because rope ends are bound to bodies that the structure pass may just have rebuilt.
    SyncRopes();
}

}  // namespace platform
