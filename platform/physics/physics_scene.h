#pragma once
// PhysicsScene: the physics world of one scene (a Scene extension) and the bookkeeping that keeps it in step
// with the scene's components. Internal to platform/physics.
//
// Each step, in this order (PhysicsSystem calls Step, then DeliverContacts):
//  1. Sync: structure first (colliders that joined, left, changed shape or moved to another body), then
//     transforms and layers, found by their change stamps, so untouched objects cost two comparisons.
//  2. Kinematic moves asked for with MovePosition/MoveRotation, rope reeling and waking.
//  3. The Bullet step.
//  4. Rope projection and node tidying, then simulated and moved kinematic bodies write their pose to their
//     transforms (their stamps are noted, so the next sync does not read them back).
//  5. Contacts are collected and compared with the previous step's (ContactTracker), to be delivered after.
//
// One file per concern: physics_scene.cpp (lifetime, registration), physics_scene_body_settings.cpp,
// physics_scene_structure.cpp (colliders onto bodies, compound shapes), physics_scene_sync.cpp (transforms and
// layers), physics_scene_ropes.cpp (building ropes, binding their ends), physics_scene_step.cpp (the step and
// the write-back), physics_scene_shown.cpp (drawing between steps); helpers they share are in
// physics_scene_internal.h.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rope_simulation.h"

namespace platform {

class Scene;
class Component;
class GameObject;
class Transform;
class Collider;
class Rigidbody;
class Rope;
class RopeAttachment;
class PhysicsScene;
struct PhysicsParameters;
enum class RopeEndKind;

struct ColliderLink {
    PhysicsScene* scene = nullptr;
    std::size_t index = 0;               // in PhysicsScene::m_Colliders and m_ColliderWatches
    Rigidbody* body = nullptr;           // the body it is part of, or nullptr (static)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a static collider, or a trigger riding on a body
    CollisionObjectInfo info;
    btTransform local = btTransform::getIdentity();  // placement in the body's frame (on a body)
    std::size_t ancestry = 0;
    Vector3 shapeScale{1, 1, 1};
    int layer = 0;
    bool shapeDirty = true;
    bool inWorld = false;
};

// What each step's sync compares for one collider. Kept in one array beside the colliders, so a level of
// thousands of untouched walls costs one pass over it instead of a walk through every collider's components.
struct ColliderWatch {
    const Transform* transform = nullptr;
    const GameObject* gameObject = nullptr;
    std::uint64_t seenTransformStamp = ~0ull;
    std::uint64_t seenLayerStamp = ~0ull;
};

struct BodyLink {
    PhysicsScene* scene = nullptr;
    const Transform* transform = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    CollisionObjectInfo info;
    std::vector<Collider*> solids;    // in the order of the compound's children
    std::vector<Collider*> triggers;  // riding on the body as their own objects
    std::uint64_t seenTransformStamp = ~0ull;
    bool shapeDirty = true;
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    Vector3 targetPosition{0, 0, 0};
    Quaternion targetRotation{1, 0, 0, 0};
    bool writeBack = false;  // the step moved a kinematic body
    float dampingStep = -1;  // the fixed step the drag was converted for
    // Continuous collision that Bullet does not do (a compound shape): the position before the step, to sweep
    // the step's motion from.
    bool sweepStep = false;
    btVector3 stepStart{0, 0, 0};
    // Drawing between steps (physics_scene_shown.cpp): the pose before the latest step, and the transform's
    // own placement while it shows another.
    bool hasPoseBeforeStep = false;
    btTransform poseBeforeStep = btTransform::getIdentity();
    bool inStepWithTransform = false;  // the transform held what the latest step wrote when drawing began
    bool shown = false;
    Vector3 ownLocalPosition{0, 0, 0};
    Quaternion ownLocalRotation{1, 0, 0, 0};
};

struct RopeLink {
    PhysicsScene* scene = nullptr;
    std::size_t index = 0;
    std::unique_ptr<RopeSimulation> simulation;
    const btRigidBody* attachedBodies[2] = {nullptr, nullptr};
    bool pinned[2] = {false, false};
    std::uint64_t seenLayerStamp = ~0ull;
    float baseLength = 0;  // the rest length before the stretching factor (measured when not authored)
};

class PhysicsScene {
public:
    explicit PhysicsScene(Scene& scene);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The physics of the scene the component's object belongs to (made on first use).
    static PhysicsScene& Of(const Component& component);

    PhysicsWorld& World() { return *m_World; }
    Scene& GetScene() { return m_Scene; }
    bool IsEmpty() const { return m_Colliders.empty() && m_Bodies.empty() && m_Ropes.empty(); }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ColliderChanged(Collider& collider);  // shape or trigger flag
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Rope& rope);
    void Remove(Rope& rope);
    void RopeChanged(Rope& rope);
    void Add(RopeAttachment& attachment);
    void Remove(RopeAttachment& attachment);

    // Applies the world parameters (gravity, thresholds) to this world and its bodies.
    void ApplyParameters(const PhysicsParameters& parameters);
    // The body's settings (mass, kinematic, constraints, drag...) changed.
    void BodySettingsChanged(Rigidbody& body);

    void Sync();
    void Step(float seconds);
    void DeliverContacts();
    // Bodies and ropes drawn between their last two states (IPhysicsSystem::ShowBetweenSteps), and back.
    void ShowBetweenSteps(float blend);
    void ShowSimulated();

    const ContactTracker& Contacts() const { return m_Contacts; }
    // Every simulated rope of the scene, in registration order.
    const std::vector<Rope*>& Ropes() const { return m_Ropes; }

private:
    void ResolveStructure();
    // The nearest body of this world on the component's object or above it, skipping bodies being destroyed
    // (for a collider: the body it is part of; for a rope attachment: the body holding the rope's end).
    Rigidbody* FindBodyFor(const Component& component) const;
    void DetachCollider(Collider& collider);
    void AttachCollider(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void TakeBodyOut(Rigidbody& body);
    void PlaceStatic(Collider& collider);
    void PlaceRidingTriggers(Rigidbody& body);
    void SyncColliderTransform(Collider& collider);
    void SyncBodyTransform(Rigidbody& body);
    void SyncLayer(Collider& collider);
    void SyncRopes();
    void BuildRope(Rope& rope);
    // The attachment holding this end of the rope: the first registered one not being destroyed, or nullptr.
    RopeAttachment* HolderOf(const Rope& rope, RopeEndKind end) const;
    void BindRopeEnd(Rope& rope, RopeEndKind end);
    void ForgetBodyInRopes(const btRigidBody& body);
    void WriteBack();
    // Continuous collision for simulated bodies whose shape Bullet does not sweep (compounds): noted before the
    // step, and a motion that would enter a wall cut short after it, as Bullet does for the others.
    void NoteSweptStarts();
    void NotePosesBeforeStep();
    void SweepCompoundBodies();
    void HoldSpeedLimits();
    void NoteOwnWrite(BodyLink& link);
    void WakeBodiesAround(const btVector3& low, const btVector3& high);

    Scene& m_Scene;
    std::unique_ptr<PhysicsWorld> m_World;
    ColliderWatch& WatchOf(const Collider& collider);

    std::vector<Collider*> m_Colliders;
    std::vector<ColliderWatch> m_ColliderWatches;  // m_ColliderWatches[i] is m_Colliders[i]'s
    std::vector<Rigidbody*> m_Bodies;
    std::vector<Rope*> m_Ropes;
    std::vector<RopeAttachment*> m_Attachments;
    std::vector<RopeSimulation*> m_RopeScratch;
    bool m_StructureDirty = false;
    bool m_RopesDirty = false;
    float m_SleepThreshold = 0.05f;
    float m_ContactOffset = 0.01f;
    ContactTracker m_Contacts;
};

}  // namespace platform
