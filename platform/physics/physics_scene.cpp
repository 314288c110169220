// PhysicsScene's lifetime and registration: the world made for a scene, components joining and leaving it.
// The rest of PhysicsScene is in physics_scene_*.cpp, one concern each.
#include "platform/physics/physics_scene.h"

#include <algorithm>

#include "platform/physics/bullet_conversions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene_internal.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

using physics_scene_detail::FreeShape;
using physics_scene_detail::ObjectWorldPose;

// Removes in constant time by moving the last entry into the gap, so the list's order is not kept.
// Removing index 1 from [A, B, C, D] leaves [A, D, C], and D's link index becomes 1. An index past
// the end changes nothing.
template <class T>
void SwapRemove(std::vector<T*>& list, std::size_t index) {
    if (index >= list.size()) return;
    list[index] = list.back();
    list.pop_back();
    // False when the removed entry was the last one: nothing moved, so no index needs correcting.
    if (index < list.size()) list[index]->Link().index = index;
}

}  // namespace

// Without a current PhysicsSystem the world is built from the default PhysicsParameters.
PhysicsScene::PhysicsScene(Scene& scene) : m_Scene(scene) {
    WorldSettings settings;
    PhysicsParameters parameters;
    if (PhysicsSystem* system = PhysicsSystem::Current()) parameters = system->Parameters();
    settings.gravity = ToBullet(parameters.gravity);
    settings.solverIterations = parameters.solverIterations;
    m_World = std::make_unique<PhysicsWorld>(settings);
    m_SleepThreshold = parameters.sleepThreshold;
    m_ContactOffset = parameters.contactOffset;
}

PhysicsScene::~PhysicsScene() {
    // Components whose objects were kept across a scene load (they now belong to another scene) go on in that
    // scene's world: they leave this one and join theirs.
    std::vector<Component*> movedAway;
    // Gathers into a separate list because leaving a scene reorders or shrinks the very lists
    // walked here.
    auto collect = [this, &movedAway](const auto& list) {
        for (auto* component : list)
            if (&component->gameObject().scene() != &m_Scene) movedAway.push_back(component);
    };
    collect(m_Attachments);
    collect(m_Colliders);
    collect(m_Bodies);
    collect(m_Ropes);
    // Everything leaves before anything joins, so no component enters the new world while a
    // collider, body or rope it works with is still tied to this one.
    for (Component* component : movedAway) component->OnDisable();
    for (Component* component : movedAway)
        if (component->IsActiveAndEnabled()) component->OnEnable();

    // Anything else still here (there should be nothing) is only cut loose.
    for (Rope* rope : m_Ropes) {
        // Ropes go before the bodies their ends can be attached to.
        rope->Link().simulation.reset();
        rope->Link().scene = nullptr;
    }
    for (Collider* collider : m_Colliders) {
        ColliderLink& link = collider->Link();
        // The Bullet world keeps plain pointers to its objects, so each is taken out before it is
        // destroyed.
        if (link.object && link.inWorld) m_World->Remove(*link.object);
        link.object.reset();
        link.scene = nullptr;
        link.body = nullptr;
        link.inWorld = false;
    }
    for (Rigidbody* body : m_Bodies) {
        BodyLink& link = body->Link();
        if (link.body && link.body->isInWorld()) m_World->Remove(*link.body);
        link.body.reset();
        // The compound goes only after the body that used it as its shape.
        FreeShape(*m_World, link.compound);
        link.scene = nullptr;
        link.solids.clear();
        link.triggers.clear();
    }
    // Collider shapes go last: a compound points to its child shapes without owning them, so they
    // have to outlive it.
    for (Collider* collider : m_Colliders) FreeShape(*m_World, collider->Link().shape);
    m_Contacts.Clear();
}

PhysicsScene& PhysicsScene::Of(const Component& component) {
    return component.gameObject().scene().Extension<PhysicsScene>();
}

// Valid only while the collider is registered here, since its link index serves both arrays.
ColliderWatch& PhysicsScene::WatchOf(const Collider& collider) { return m_ColliderWatches[collider.Link().index]; }

// ---- Registration ----

void PhysicsScene::Add(Collider& collider) {
    // Only registers the collider. The dirty flags leave the making of its shape and its
    // placement, static or on a body, to the next structure pass.
    ColliderLink& link = collider.Link();
    if (link.scene == this) return;
    link.scene = this;
    link.index = m_Colliders.size();
    link.body = nullptr;
    link.inWorld = false;
    link.shapeDirty = true;
    m_Colliders.push_back(&collider);
    m_ColliderWatches.push_back(ColliderWatch{&collider.transform(), &collider.gameObject()});
    m_StructureDirty = true;
}

void PhysicsScene::Remove(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (link.scene != this) return;
    DetachCollider(collider);
    // Fills the gap just as SwapRemove does below, so both arrays keep the same order and one
    // index still fits both.
    m_ColliderWatches[link.index] = m_ColliderWatches.back();
    m_ColliderWatches.pop_back();
    SwapRemove(m_Colliders, link.index);
    link.scene = nullptr;
    link.object.reset();
    // Freed after the collision object, which points to this shape.
    FreeShape(*m_World, link.shape);
    link.shapeDirty = true;
    m_StructureDirty = true;
}

void PhysicsScene::ColliderChanged(Collider& collider) {
    if (collider.Link().scene != this) return;
    collider.Link().shapeDirty = true;
    m_StructureDirty = true;
}

// Creates the Bullet body at once but does not put it in the world here; its colliders are
// gathered in the structure pass, so it starts with an empty shape.
void PhysicsScene::Add(Rigidbody& body) {
    BodyLink& link = body.Link();
    if (link.scene == this) return;
    link.scene = this;
    link.transform = &body.transform();
    link.index = m_Bodies.size();
    m_Bodies.push_back(&body);
    if (!link.empty) link.empty = std::make_unique<btEmptyShape>();
    const btTransform pose = ObjectWorldPose(body.transform());
    btRigidBody::btRigidBodyConstructionInfo construction(body.mass(), nullptr, link.empty.get());
    // There is no motion state to supply a pose, so the body's start comes from here.
    construction.m_startWorldTransform = pose;
    link.body = std::make_unique<btRigidBody>(construction);
    link.info = CollisionObjectInfo{};
    link.info.kind = CollisionObjectInfo::Kind::Body;
    link.info.body = link.body.get();
    link.info.owner = &body;
    link.info.layerBits = 0;
    // Bullet stores this plain pointer, so the link has to stay in place as long as the body
    // lives.
    link.body->setUserPointer(&link.info);
    // The pose was just read from the transform, so the next sync need not read it again.
    link.seenTransformStamp = body.transform().ChangeStamp();
    link.shapeDirty = true;
    // No real step length equals -1, so the drag counts as not yet converted.
    link.dampingStep = -1;
    m_StructureDirty = true;
    m_RopesDirty = true;
}

void PhysicsScene::Remove(Rigidbody& body) {
    BodyLink& link = body.Link();
    if (link.scene != this) return;
    // Has to come before the body is destroyed, because rope links hold plain pointers to it.
    if (link.body) ForgetBodyInRopes(*link.body);
    TakeBodyOut(body);
    // Solid colliders are part of the body's compound. Marked dirty and without a body, they are
    // placed again by the next structure pass, on another body or as static ones.
    for (Collider* collider : link.solids) {
        collider->Link().body = nullptr;
        collider->Link().shapeDirty = true;
    }
    // Triggers ride along as objects of their own, so each must also be taken out of the world.
    for (Collider* collider : link.triggers) {
        ColliderLink& colliderLink = collider->Link();
        if (colliderLink.object && colliderLink.inWorld) m_World->Remove(*colliderLink.object);
        colliderLink.object.reset();
        colliderLink.inWorld = false;
        colliderLink.body = nullptr;
        colliderLink.shapeDirty = true;
    }
    link.solids.clear();
    link.triggers.clear();
    SwapRemove(m_Bodies, link.index);
    link.body.reset();
    FreeShape(*m_World, link.compound);
    link.scene = nullptr;
    // A move requested but not yet carried out must not take effect if the body is added again.
    link.hasTargetPosition = link.hasTargetRotation = false;
    m_StructureDirty = true;
    m_RopesDirty = true;
}

void PhysicsScene::Add(Rope& rope) {
    RopeLink& link = rope.Link();
    if (link.scene == this) return;
    link.scene = this;
    link.index = m_Ropes.size();
    m_Ropes.push_back(&rope);
    // The simulation is not built here; the flag leaves that to the next rope sync.
    m_RopesDirty = true;
}

void PhysicsScene::Remove(Rope& rope) {
    RopeLink& link = rope.Link();
    if (link.scene != this) return;
    link.simulation.reset();
    // These describe how the dropped simulation was bound, so they are cleared with it.
    link.attachedBodies[0] = link.attachedBodies[1] = nullptr;
    link.pinned[0] = link.pinned[1] = false;
    SwapRemove(m_Ropes, link.index);
    link.scene = nullptr;
    rope.MutablePoints().clear();
    rope.MutablePreviousPoints().clear();
}

void PhysicsScene::RopeChanged(Rope& rope) {
    if (rope.Link().scene != this) return;
    // Segments, mass or thickness: built again from where its ends are now.
    rope.Link().simulation.reset();
    rope.Link().attachedBodies[0] = rope.Link().attachedBodies[1] = nullptr;
    rope.Link().pinned[0] = rope.Link().pinned[1] = false;
    m_RopesDirty = true;
}

void PhysicsScene::Add(RopeAttachment& attachment) {
    // Attachments carry no link to this scene, so a search of the list guards against adding one
    // twice.
    if (std::find(m_Attachments.begin(), m_Attachments.end(), &attachment) == m_Attachments.end())
        m_Attachments.push_back(&attachment);
    m_RopesDirty = true;
}

void PhysicsScene::Remove(RopeAttachment& attachment) {
    // Keeps the remaining order, unlike SwapRemove, because the first registered attachment wins
    // when several hold the same rope end.
    m_Attachments.erase(std::remove(m_Attachments.begin(), m_Attachments.end(), &attachment), m_Attachments.end());
    m_RopesDirty = true;
}

}  // namespace platform
