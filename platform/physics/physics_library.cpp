/*
 * Connects physics to the engine: one function sets up Bullet's memory, registers the component
 * and settings types under their names, and leaves a factory that builds the physics system when
 * it is called with an engine.
 */
#include "platform/physics/bullet_memory.h"
#include "platform/physics/physics_library.h"

#include "platform/content/registration.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

void RegisterPhysicsLibrary(Registration& registration) {
    // Runs before the rest so the memory setup precedes any Bullet object; a block must be freed
    // by the allocator that made it.
    UseOwnMemoryForBullet();
    registration.Type<BoxCollider>("BoxCollider");
    registration.Type<CapsuleCollider>("CapsuleCollider");
    registration.Type<Collider>("Collider");
    registration.Type<PhysicsSettings>("PhysicsSettings");
    registration.Type<Rigidbody>("Rigidbody");
    registration.Type<Rope>("Rope");
    registration.Type<RopeAttachment>("RopeAttachment");
    registration.Type<SphereCollider>("SphereCollider");
    registration.Setup().physics = [](Engine& engine) { return std::make_unique<PhysicsSystem>(engine); };
}

}  // namespace platform
