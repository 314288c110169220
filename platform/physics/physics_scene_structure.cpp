// PhysicsScene: which collider belongs to which body. Static colliders stand as their own objects; the solids
// of a body form its shape (the one collider itself, or a compound); triggers ride on their body as objects.
#include <algorithm>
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
using physics_scene_detail::FreeShape;
using physics_scene_detail::ObjectWorldPose;

// Sorts colliders onto bodies and keeps the Bullet objects matching that order. ResolveStructure
// drives it: DetachCollider takes changed colliders out, AttachCollider gives them a shape and a
// place under the body FindBodyFor names, or a static object of their own, and RebuildBody puts
// the affected bodies back into the world. TakeBodyOut links the phases: it pulls a body from the
// world and marks its shapeDirty, which the last phase looks for. Solids on a body have no
// collision object of their own, while triggers and static colliders do.
bool NearlyIdentity(const btTransform& transform) {
    const btQuaternion rotation = transform.getRotation();
    // The length is squared, so the offset must stay under 1e-6. A quaternion and its negative are
    // the same rotation, so w near -1 passes as well as w near 1.
    return transform.getOrigin().length2() < btScalar(1e-12) && std::fabs(std::fabs(rotation.w()) - 1) < btScalar(1e-7);
}

}  // namespace

// The search starts at the component's own object and climbs, so the nearest body wins. A body
// being destroyed is passed over, which makes ResolveStructure see its colliders as belonging
// elsewhere.
Rigidbody* PhysicsScene::FindBodyFor(const Component& component) const {
    for (const Transform* at = &component.transform(); at; at = at->parent()) {
        for (const auto& candidate : at->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(candidate.get());
            if (body && body->Link().scene == this && !body->IsDestroying()) return body;
        }
    }
    return nullptr;
}

// Does not raise m_StructureDirty: a caller outside ResolveStructure has to, or the body stays out
// of the world.
void PhysicsScene::TakeBodyOut(Rigidbody& body) {
    BodyLink& link = body.Link();
    link.shapeDirty = true;
    if (!link.body) return;
    if (link.body->isInWorld()) m_World->Remove(*link.body);
    // The empty shape goes in before the compound is freed, so the body does not keep a pointer to
    // a deleted shape.
    link.body->setCollisionShape(link.empty.get());
    FreeShape(*m_World, link.compound);
}

void PhysicsScene::DetachCollider(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (link.object && link.inWorld) m_World->Remove(*link.object);
    link.inWorld = false;
    if (Rigidbody* body = link.body) {
        BodyLink& bodyLink = body->Link();
        auto drop = [&collider](std::vector<Collider*>& list) {
            list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
        };
        // The trigger flag may have flipped since attaching, so the collider is dropped from both
        // lists; a shorter solids list then tells that the body's shape is affected.
        const std::size_t solidsBefore = bodyLink.solids.size();
        drop(bodyLink.solids);
        drop(bodyLink.triggers);
        if (bodyLink.solids.size() != solidsBefore) {
            TakeBodyOut(*body);
            m_StructureDirty = true;
        }
    }
    link.body = nullptr;
    link.object.reset();
}

void PhysicsScene::AttachCollider(Collider& collider) {
    ColliderLink& link = collider.Link();
    Rigidbody* body = FindBodyFor(collider);
    link.body = body;
    link.layer = collider.gameObject().layer();
    ColliderWatch& watch = WatchOf(collider);
    // The stamps are noted as seen so that Sync does not take the state read here for a new
    // change.
    watch.seenLayerStamp = collider.gameObject().LayerStamp();
    watch.seenTransformStamp = collider.transform().ChangeStamp();
    link.ancestry = AncestryOf(collider.transform());
    if (!link.shape || link.shapeDirty) {
        // The scale is built into the shape and remembered, since SyncColliderTransform compares
        // against it to know when a new shape is due.
        link.shapeScale = collider.transform().lossyScale();
        FreeShape(*m_World, link.shape);
        link.shape.reset(collider.CreateShape(link.shapeScale));
        link.shapeDirty = false;
    }
    link.shape->setUserIndex(link.layer);
    link.shape->setUserPointer(&collider);

    if (body) {
        BodyLink& bodyLink = body->Link();
        const btTransform bodyPose = ObjectWorldPose(body->transform());
        // The collider's pose in the body's frame: without rotation, a body at (10, 0, 0) and a
        // collider centre at (10, 1, 0) give (0, 1, 0).
        link.local = bodyPose.inverse() * ColliderWorldPose(collider);
        if (collider.isTrigger()) {
            // A trigger on a body rides along as its own object: it must not push, but must report.
            link.info = CollisionObjectInfo{};
            link.info.kind = CollisionObjectInfo::Kind::AttachedTrigger;
            link.info.trigger = true;
            link.info.layerBits = 1u << link.layer;
            link.info.body = bodyLink.body.get();
            link.info.owner = &collider;
            link.object = std::make_unique<btCollisionObject>();
            link.object->setCollisionShape(link.shape.get());
            link.object->setUserPointer(&link.info);
            link.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair when neither object is active, so a trigger that fell asleep
            // would miss sleeping bodies.
            link.object->forceActivationState(DISABLE_DEACTIVATION);
            link.object->setWorldTransform(bodyLink.body->getWorldTransform() * link.local);
            m_World->AddCollisionObject(*link.object);
            link.inWorld = true;
            bodyLink.triggers.push_back(&collider);
        } else {
            bodyLink.solids.push_back(&collider);
            // The body leaves the world until RebuildBody gives it a shape that includes this
            // solid; inWorld is set for the solid there too.
            TakeBodyOut(*body);
        }
        return;
    }
    link.info = CollisionObjectInfo{};
    link.info.kind = CollisionObjectInfo::Kind::StaticCollider;
    link.info.trigger = collider.isTrigger();
    link.info.layerBits = 1u << link.layer;
    link.info.owner = &collider;
    link.object = std::make_unique<btCollisionObject>();
    link.object->setCollisionShape(link.shape.get());
    link.object->setUserPointer(&link.info);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    link.object->setCollisionFlags(flags);
    link.object->setWorldTransform(ColliderWorldPose(collider));
    m_World->AddCollisionObject(*link.object);
    // Asleep, it makes no contact work with sleeping bodies, as Bullet skips pairs with no active
    // member.
    link.object->forceActivationState(ISLAND_SLEEPING);
    link.inWorld = true;
    btVector3 low, high;
    link.object->getCollisionShape()->getAabb(link.object->getWorldTransform(), low, high);
    // Sleeping bodies would not notice a collider appearing among them, so those near its box are
    // woken.
    WakeBodiesAround(low, high);
}

void PhysicsScene::RebuildBody(Rigidbody& component) {
    BodyLink& link = component.Link();
    btRigidBody& body = *link.body;
    TakeBodyOut(component);
    // Solids in registration order of their colliders, so a rebuild gives the same compound every run.
    std::sort(link.solids.begin(), link.solids.end(),
              [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    btCollisionShape* shape = link.empty.get();
    std::uint32_t layers = 0;
    // A lone solid sitting on the body's origin serves as the shape directly. One that is offset
    // or turned needs a compound, because a body's shape has no placement of its own.
    if (link.solids.size() == 1 && NearlyIdentity(link.solids[0]->Link().local)) {
        shape = link.solids[0]->Link().shape.get();
    } else if (!link.solids.empty()) {
        FreeShape(*m_World, link.compound);
        // The first argument turns on the compound's bounding tree: 8 solids go without it, 9 get
        // it.
        link.compound = std::make_unique<btCompoundShape>(link.solids.size() > 8, static_cast<int>(link.solids.size()));
        // Children go in the order of link.solids; SyncColliderTransform relies on that when it
        // uses a position in the list as the child index.
        for (Collider* collider : link.solids) link.compound->addChildShape(collider->Link().local, collider->Link().shape.get());
        shape = link.compound.get();
    }
    // One bit for each layer in use: solids on layers 0 and 3 give binary 1001, which is 9.
    for (Collider* collider : link.solids) layers |= 1u << collider->Link().layer;
    for (Collider* collider : link.solids) collider->Link().inWorld = true;
    body.setCollisionShape(shape);
    link.info.layerBits = layers;
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // With no solids the body still moves, but its placeholder shape must not push anything. The
    // flag is taken off again once solids arrive.
    body.setCollisionFlags(link.solids.empty() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    m_World->AddRigidBody(body);
    BodySettingsChanged(component);
    link.shapeDirty = false;
    for (Collider* collider : link.triggers) collider->Link().info.body = &body;
}

void PhysicsScene::ResolveStructure() {
    // Cleared before the work, not after: DetachCollider raises it again when a solid leaves a
    // body, and that request has to survive for a further pass.
    m_StructureDirty = false;
    // 1. Colliders whose body, shape or trigger flag changed leave where they were.
    std::vector<Collider*> moving;
    for (Collider* collider : m_Colliders) {
        ColliderLink& link = collider->Link();
        // A solid on a body has no object and so counts as no trigger, whatever its info still
        // says.
        const bool wasTrigger = link.object && link.info.trigger;
        const bool kindChanged = link.inWorld && (wasTrigger != collider->isTrigger());
        if (link.shapeDirty || !link.inWorld || kindChanged || FindBodyFor(*collider) != link.body) {
            DetachCollider(*collider);
            moving.push_back(collider);
        }
    }
    // 2. They join their (new) body or stand as static colliders.
    for (Collider* collider : moving) AttachCollider(*collider);
    // 3. Bodies whose set of solids changed are built again.
    for (Rigidbody* body : m_Bodies)
        if (body->Link().shapeDirty) RebuildBody(*body);
    // Bodies may have come, gone or changed under the attachments, so rope ends are looked up
    // again.
    m_RopesDirty = true;
}

}  // namespace platform
