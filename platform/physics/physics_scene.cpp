#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

std::size_t AncestryOf(const Transform& transform) {
    std::size_t hash = 1469598103934665603ull;
    for (const Transform* at = transform.parent(); at; at = at->parent())
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(at)) * 1099511628211ull;
    return hash;
}

btTransform ColliderWorldPose(const Collider& collider) {
    const Transform& transform = collider.transform();
    return ToBullet(transform.TransformPoint(collider.center()), transform.rotation());
}

btTransform ObjectWorldPose(const Transform& transform) { return ToBullet(transform.position(), transform.rotation()); }

bool NearlyIdentity(const btTransform& transform) {
    const btQuaternion rotation = transform.getRotation();
    return transform.getOrigin().length2() < btScalar(1e-12) && std::fabs(std::fabs(rotation.w()) - 1) < btScalar(1e-7);
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < btScalar(1e-14) &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < btScalar(1e-9);
}

template <class T>
void SwapRemove(std::vector<T*>& list, std::size_t index) {
    if (index >= list.size()) return;
    list[index] = list.back();
    list.pop_back();
    if (index < list.size()) list[index]->Link().index = index;
}

// Drag as a share of velocity lost per second, turned into Bullet's per-step damping for this step length.
btScalar DampingFor(float drag, float step) {
    if (!(drag > 0) || !(step > 0)) return 0;
    const double kept = std::pow(1.0 + static_cast<double>(drag) * step, -1.0 / step);
    return static_cast<btScalar>(std::clamp(1.0 - kept, 0.0, 1.0));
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
    auto collect = [this, &movedAway](const auto& list) {
        for (auto* component : list)
            if (&component->gameObject().scene() != &m_Scene) movedAway.push_back(component);
    };
    collect(m_Attachments);
    collect(m_Colliders);
    collect(m_Bodies);
    collect(m_Ropes);
    for (Component* component : movedAway) component->OnDisable();
    for (Component* component : movedAway)
        if (component->IsActiveAndEnabled()) component->OnEnable();

    // Anything else still here (there should be nothing) is only cut loose.
    for (Rope* rope : m_Ropes) {
        rope->Link().simulation.reset();
        rope->Link().scene = nullptr;
    }
    for (Collider* collider : m_Colliders) {
        ColliderLink& link = collider->Link();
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
        link.compound.reset();
        link.scene = nullptr;
        link.solids.clear();
        link.triggers.clear();
    }
    for (Collider* collider : m_Colliders) collider->Link().shape.reset();
    m_Contacts.Clear();
}

PhysicsScene& PhysicsScene::Of(const Component& component) {
    return component.gameObject().scene().Extension<PhysicsScene>();
}

// ---- Registration ----

void PhysicsScene::Add(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (link.scene == this) return;
    link.scene = this;
    link.transform = &collider.transform();
    link.gameObject = &collider.gameObject();
    link.index = m_Colliders.size();
    link.body = nullptr;
    link.inWorld = false;
    link.shapeDirty = true;
    m_Colliders.push_back(&collider);
    m_StructureDirty = true;
}

void PhysicsScene::Remove(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (link.scene != this) return;
    DetachCollider(collider);
    SwapRemove(m_Colliders, link.index);
    link.scene = nullptr;
    link.object.reset();
    link.shape.reset();
    link.shapeDirty = true;
    m_StructureDirty = true;
}

void PhysicsScene::ColliderChanged(Collider& collider) {
    if (collider.Link().scene != this) return;
    collider.Link().shapeDirty = true;
    m_StructureDirty = true;
}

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
    construction.m_startWorldTransform = pose;
    link.body = std::make_unique<btRigidBody>(construction);
    link.info = CollisionObjectInfo{};
    link.info.kind = CollisionObjectInfo::Kind::Body;
    link.info.body = link.body.get();
    link.info.owner = &body;
    link.info.layerBits = 0;
    link.body->setUserPointer(&link.info);
    link.seenTransformStamp = body.transform().ChangeStamp();
    link.shapeDirty = true;
    link.dampingStep = -1;
    m_StructureDirty = true;
    m_RopesDirty = true;
}

void PhysicsScene::Remove(Rigidbody& body) {
    BodyLink& link = body.Link();
    if (link.scene != this) return;
    if (link.body) ForgetBodyInRopes(*link.body);
    TakeBodyOut(body);
    for (Collider* collider : link.solids) {
        collider->Link().body = nullptr;
        collider->Link().shapeDirty = true;
    }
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
    link.compound.reset();
    link.scene = nullptr;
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
    m_RopesDirty = true;
}

void PhysicsScene::Remove(Rope& rope) {
    RopeLink& link = rope.Link();
    if (link.scene != this) return;
    link.simulation.reset();
    link.attachedBodies[0] = link.attachedBodies[1] = nullptr;
    link.pinned[0] = link.pinned[1] = false;
    SwapRemove(m_Ropes, link.index);
    link.scene = nullptr;
    rope.MutablePoints().clear();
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
    if (std::find(m_Attachments.begin(), m_Attachments.end(), &attachment) == m_Attachments.end())
        m_Attachments.push_back(&attachment);
    m_RopesDirty = true;
}

void PhysicsScene::Remove(RopeAttachment& attachment) {
    m_Attachments.erase(std::remove(m_Attachments.begin(), m_Attachments.end(), &attachment), m_Attachments.end());
    m_RopesDirty = true;
}

// ---- Parameters ----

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
        body.setCcdMotionThreshold(smallest * btScalar(0.5));
        body.setCcdSweptSphereRadius(smallest * btScalar(0.8));
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    if (!kinematic && wasKinematic != kinematic) m_RopesDirty = true;
}

// ---- Structure: which collider belongs to which body ----

Rigidbody* PhysicsScene::FindBodyFor(const Collider& collider) const {
    for (const Transform* at = &collider.transform(); at; at = at->parent()) {
        for (const auto& component : at->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->Link().scene == this && !body->IsDestroying()) return body;
        }
    }
    return nullptr;
}

void PhysicsScene::TakeBodyOut(Rigidbody& body) {
    BodyLink& link = body.Link();
    link.shapeDirty = true;
    if (!link.body) return;
    if (link.body->isInWorld()) m_World->Remove(*link.body);
    link.body->setCollisionShape(link.empty.get());
    link.compound.reset();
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
    link.seenLayerStamp = collider.gameObject().LayerStamp();
    link.seenTransformStamp = collider.transform().ChangeStamp();
    link.ancestry = AncestryOf(collider.transform());
    if (!link.shape || link.shapeDirty) {
        link.shapeScale = collider.transform().lossyScale();
        link.shape.reset(collider.CreateShape(link.shapeScale));
        link.shapeDirty = false;
    }
    link.shape->setUserIndex(link.layer);
    link.shape->setUserPointer(&collider);

    if (body) {
        BodyLink& bodyLink = body->Link();
        const btTransform bodyPose = ObjectWorldPose(body->transform());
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
            link.object->forceActivationState(DISABLE_DEACTIVATION);
            link.object->setWorldTransform(bodyLink.body->getWorldTransform() * link.local);
            m_World->AddCollisionObject(*link.object);
            link.inWorld = true;
            bodyLink.triggers.push_back(&collider);
        } else {
            bodyLink.solids.push_back(&collider);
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
    link.object->forceActivationState(ISLAND_SLEEPING);
    link.inWorld = true;
    btVector3 low, high;
    link.object->getCollisionShape()->getAabb(link.object->getWorldTransform(), low, high);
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
    if (link.solids.size() == 1 && NearlyIdentity(link.solids[0]->Link().local)) {
        shape = link.solids[0]->Link().shape.get();
    } else if (!link.solids.empty()) {
        link.compound = std::make_unique<btCompoundShape>(link.solids.size() > 8, static_cast<int>(link.solids.size()));
        for (Collider* collider : link.solids) link.compound->addChildShape(collider->Link().local, collider->Link().shape.get());
        shape = link.compound.get();
    }
    for (Collider* collider : link.solids) layers |= 1u << collider->Link().layer;
    for (Collider* collider : link.solids) collider->Link().inWorld = true;
    body.setCollisionShape(shape);
    link.info.layerBits = layers;
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(link.solids.empty() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    m_World->AddRigidBody(body);
    BodySettingsChanged(component);
    link.shapeDirty = false;
    for (Collider* collider : link.triggers) collider->Link().info.body = &body;
}

void PhysicsScene::ResolveStructure() {
    m_StructureDirty = false;
    // 1. Colliders whose body, shape or trigger flag changed leave where they were.
    std::vector<Collider*> moving;
    for (Collider* collider : m_Colliders) {
        ColliderLink& link = collider->Link();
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
    m_RopesDirty = true;
}

// ---- Transforms and layers ----

void PhysicsScene::WakeBodiesAround(const btVector3& low, const btVector3& high) {
    WakeCallback callback;
    m_World->World().getBroadphase()->aabbTest(low, high, callback);
}

void PhysicsScene::PlaceStatic(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (!link.object) return;
    btVector3 oldLow, oldHigh, newLow, newHigh;
    link.object->getCollisionShape()->getAabb(link.object->getWorldTransform(), oldLow, oldHigh);
    link.object->setWorldTransform(ColliderWorldPose(collider));
    if (!link.inWorld) return;
    m_World->World().updateSingleAabb(link.object.get());
    link.object->getCollisionShape()->getAabb(link.object->getWorldTransform(), newLow, newHigh);
    oldLow.setMin(newLow);
    oldHigh.setMax(newHigh);
    WakeBodiesAround(oldLow, oldHigh);
}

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
    if (SameTransform(pose, body.getWorldTransform())) return;
    // Moved by the game: placed there at once (a teleport; velocity kept for a simulated body).
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    if (!body.isStaticOrKinematicObject()) body.activate(true);
    if (body.isInWorld()) m_World->World().updateSingleAabb(&body);
    PlaceRidingTriggers(component);
}

void PhysicsScene::SyncColliderTransform(Collider& collider) {
    ColliderLink& link = collider.Link();
    const Transform& transform = collider.transform();
    link.seenTransformStamp = transform.ChangeStamp();
    const std::size_t ancestry = AncestryOf(transform);
    if (ancestry != link.ancestry) {
        link.ancestry = ancestry;
        if (FindBodyFor(collider) != link.body) {
            m_StructureDirty = true;  // re-parented onto or off a body
            return;
        }
    }
    const Vector3 scale = transform.lossyScale();
    if (scale != link.shapeScale) {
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
        for (std::size_t i = 0; i < bodyLink.solids.size(); ++i)
            if (bodyLink.solids[i] == &collider)
                bodyLink.compound->updateChildTransform(static_cast<int>(i), local, true);
        if (bodyLink.body->isInWorld()) m_World->World().updateSingleAabb(bodyLink.body.get());
    } else {
        link.shapeDirty = false;
        TakeBodyOut(*link.body);  // a lone collider moved off the body's origin: the body needs a compound
        m_StructureDirty = true;
    }
}

void PhysicsScene::SyncLayer(Collider& collider) {
    ColliderLink& link = collider.Link();
    link.seenLayerStamp = collider.gameObject().LayerStamp();
    const int layer = collider.gameObject().layer();
    if (layer == link.layer) return;
    link.layer = layer;
    if (link.shape) link.shape->setUserIndex(layer);
    if (link.object) {
        link.info.layerBits = 1u << layer;
        if (link.inWorld) m_World->RefreshFiltering(*link.object);
    }
    if (link.body && !collider.isTrigger()) {
        BodyLink& bodyLink = link.body->Link();
        std::uint32_t layers = 0;
        for (Collider* solid : bodyLink.solids) layers |= 1u << solid->Link().layer;
        bodyLink.info.layerBits = layers;
        if (bodyLink.body->isInWorld()) {
            m_World->RefreshFiltering(*bodyLink.body);
            bodyLink.body->activate(true);
        }
    }
}

void PhysicsScene::Sync() {
    if (m_StructureDirty) ResolveStructure();
    for (Rigidbody* body : m_Bodies)
        if (body->Link().transform->ChangeStamp() != body->Link().seenTransformStamp) SyncBodyTransform(*body);
    for (Collider* collider : m_Colliders) {
        ColliderLink& link = collider->Link();
        if (link.transform->ChangeStamp() != link.seenTransformStamp) SyncColliderTransform(*collider);
        if (link.gameObject->LayerStamp() != link.seenLayerStamp) SyncLayer(*collider);
    }
    if (m_StructureDirty) ResolveStructure();
    SyncRopes();
}

// ---- Ropes ----

void PhysicsScene::ForgetBodyInRopes(const btRigidBody& body) {
    for (Rope* rope : m_Ropes) {
        RopeLink& link = rope->Link();
        if (!link.simulation) continue;
        for (int end = 0; end < 2; ++end) {
            if (link.attachedBodies[end] != &body) continue;
            link.simulation->Detach(end == 0 ? RopeEnd::Start : RopeEnd::End);
            link.attachedBodies[end] = nullptr;
        }
    }
}

void PhysicsScene::BuildRope(Rope& rope) {
    RopeLink& link = rope.Link();
    const RopeAttachment* ends[2] = {nullptr, nullptr};
    for (RopeAttachment* attachment : m_Attachments)
        if (attachment->rope().Get() == &rope && !ends[static_cast<int>(attachment->end())])
            ends[static_cast<int>(attachment->end())] = attachment;
    const Vector3 start = ends[0] ? ends[0]->transform().position() : rope.transform().position();
    const float authored = rope.restLength();
    const Vector3 finish = ends[1] ? ends[1]->transform().position()
                                   : start - Vector3(0, authored > 0 ? authored : 1.0f, 0);
    const float measured = glm::length(finish - start);
    link.baseLength = authored > 0 ? authored : std::max(measured, 0.01f);
    RopeTuning tuning;
    tuning.segments = std::max(1, rope.segments());
    tuning.mass = std::max(1e-4f, rope.mass());
    tuning.nodeMargin = std::max(0.001f, rope.thickness());
    link.simulation = std::make_unique<RopeSimulation>(m_World->World(), ToBullet(start), ToBullet(finish), link.baseLength,
                                                       tuning, 1u << rope.gameObject().layer());
    link.simulation->SetTargetRestLength(link.baseLength * Rope::LengthFactor(rope.stretchingScale()));
    std::vector<btVector3> points;
    link.simulation->CopyPoints(points);
    auto& out = rope.MutablePoints();
    out.clear();
    for (const btVector3& point : points) out.push_back(FromBullet(point));
    link.attachedBodies[0] = link.attachedBodies[1] = nullptr;
    link.pinned[0] = link.pinned[1] = false;
    link.seenLayerStamp = rope.gameObject().LayerStamp();
}

void PhysicsScene::SyncRopes() {
    if (m_Ropes.empty()) return;
    for (Rope* rope : m_Ropes) {
        RopeLink& link = rope->Link();
        if (!link.simulation) {
            BuildRope(*rope);
            m_RopesDirty = true;
        }
        if (rope->gameObject().LayerStamp() != link.seenLayerStamp) {
            link.seenLayerStamp = rope->gameObject().LayerStamp();
            link.simulation->SetLayerBits(1u << rope->gameObject().layer());
        }
        link.simulation->SetTargetRestLength(link.baseLength * Rope::LengthFactor(rope->stretchingScale()));
    }
    // Which attachment holds which end, on which body: found again only after something changed; pinned
    // points follow their transforms every time.
    for (Rope* rope : m_Ropes) {
        RopeLink& link = rope->Link();
        RopeSimulation& simulation = *link.simulation;
        for (int end = 0; end < 2; ++end) {
            const RopeEnd which = end == 0 ? RopeEnd::Start : RopeEnd::End;
            if (!m_RopesDirty) {
                if (link.pinned[end])
                    for (RopeAttachment* attachment : m_Attachments)
                        if (attachment->rope().Get() == rope && static_cast<int>(attachment->end()) == end) {
                            simulation.MovePinnedPoint(which, ToBullet(attachment->transform().position()));
                            break;
                        }
                continue;
            }
            RopeAttachment* holder = nullptr;
            for (RopeAttachment* attachment : m_Attachments)
                if (attachment->rope().Get() == rope && static_cast<int>(attachment->end()) == end &&
                    !attachment->IsDestroying()) {
                    holder = attachment;
                    break;
                }
            if (!holder) {
                simulation.Detach(which);
                link.attachedBodies[end] = nullptr;
                link.pinned[end] = false;
                continue;
            }
            Rigidbody* body = nullptr;
            for (const Transform* at = &holder->transform(); at && !body; at = at->parent())
                for (const auto& component : at->gameObject().Components()) {
                    auto* candidate = dynamic_cast<Rigidbody*>(component.get());
                    if (candidate && candidate->Link().scene == this && candidate->Link().body) {
                        body = candidate;
                        break;
                    }
                }
            const btVector3 point = ToBullet(holder->transform().position());
            if (body) {
                btRigidBody* bulletBody = body->Link().body.get();
                if (link.attachedBodies[end] == bulletBody) continue;
                const btVector3 pivot = bulletBody->getWorldTransform().inverse() * point;
                simulation.AttachToBody(which, *bulletBody, pivot);
                link.attachedBodies[end] = bulletBody;
                link.pinned[end] = false;
            } else {
                if (link.pinned[end]) {
                    simulation.MovePinnedPoint(which, point);
                    continue;
                }
                simulation.AttachToPoint(which, point);
                link.attachedBodies[end] = nullptr;
                link.pinned[end] = true;
            }
        }
    }
    m_RopesDirty = false;
}

// ---- The step ----

void PhysicsScene::WriteBack() {
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.body || !link.body->isInWorld()) continue;
        btRigidBody& body = *link.body;
        const bool simulated = !body.isStaticOrKinematicObject() && body.isActive();
        if (!simulated && !link.writeBack) continue;
        link.writeBack = false;
        const btTransform& pose = body.getWorldTransform();
        Transform& transform = component->transform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Our own write: noted so the next sync does not take it for a move by the game.
        link.seenTransformStamp = transform.ChangeStamp();
        for (Collider* collider : link.solids) collider->Link().seenTransformStamp = collider->transform().ChangeStamp();
        for (Collider* collider : link.triggers) collider->Link().seenTransformStamp = collider->transform().ChangeStamp();
        PlaceRidingTriggers(*component);
    }
    // A simulated body below another one was carried along by its parent's write: its own pose wins.
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.body || !link.body->isInWorld() || link.body->isStaticOrKinematicObject()) continue;
        Transform& transform = component->transform();
        if (transform.ChangeStamp() == link.seenTransformStamp) continue;
        const btTransform& pose = link.body->getWorldTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        link.seenTransformStamp = transform.ChangeStamp();
        for (Collider* collider : link.solids) collider->Link().seenTransformStamp = collider->transform().ChangeStamp();
        for (Collider* collider : link.triggers) collider->Link().seenTransformStamp = collider->transform().ChangeStamp();
    }
}

void PhysicsScene::Step(float seconds) {
    Sync();
    for (Rigidbody* component : m_Bodies) {
        BodyLink& link = component->Link();
        if (!link.body || !link.body->isInWorld()) continue;
        btRigidBody& body = *link.body;
        if (link.dampingStep != seconds) {
            body.setDamping(DampingFor(component->drag(), seconds), DampingFor(component->angularDrag(), seconds));
            link.dampingStep = seconds;
        }
        if (!link.hasTargetPosition && !link.hasTargetRotation) continue;
        btTransform pose = body.getWorldTransform();
        if (link.hasTargetPosition) pose.setOrigin(ToBullet(link.targetPosition));
        if (link.hasTargetRotation) pose.setRotation(ToBullet(link.targetRotation));
        link.hasTargetPosition = link.hasTargetRotation = false;
        body.setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the interpolation start: Bullet gives it the velocity
        // that reaches the target in this step. A simulated body is placed there.
        if (!body.isKinematicObject()) {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        m_World->World().updateSingleAabb(&body);
        PlaceRidingTriggers(*component);
        link.writeBack = true;
    }
    m_RopeScratch.clear();
    for (Rope* rope : m_Ropes)
        if (RopeSimulation* simulation = rope->Link().simulation.get()) {
            simulation->BeforeStep(seconds);
            m_RopeScratch.push_back(simulation);
        }

    m_World->Step(seconds);

    if (!m_RopeScratch.empty()) {
        RopeSimulation::ProjectAll(m_World->World(), m_RopeScratch.data(), m_RopeScratch.size());
        std::vector<btVector3> points;
        for (Rope* rope : m_Ropes) {
            RopeSimulation* simulation = rope->Link().simulation.get();
            if (!simulation) continue;
            simulation->AfterStep(seconds);
            simulation->CopyPoints(points);
            auto& out = rope->MutablePoints();
            out.resize(points.size());
            for (std::size_t i = 0; i < points.size(); ++i) out[i] = FromBullet(points[i]);
        }
    }
    WriteBack();
    m_Contacts.Collect(m_World->Dispatcher(), m_ContactOffset);
}

void PhysicsScene::DeliverContacts() { m_Contacts.Deliver(); }

}  // namespace platform
