#pragma once
// Helpers shared by the files of PhysicsScene (physics_scene*.cpp); internal to platform/physics.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <LinearMath/btTransform.h>

#include "platform/physics/bullet_conversions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/transform.h"

namespace platform::physics_scene_detail {

// A hash of the chain of parents: changes when the collider is re-parented anywhere above it.
inline std::size_t AncestryOf(const Transform& transform) {
    // Hashed in 64 bits on every build: the browser's size_t has 32, and its compiler cut the offset basis.
    std::uint64_t hash = 1469598103934665603ull;
    for (const Transform* at = transform.parent(); at; at = at->parent())
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(at)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

// Frees a shape the world may have met, first making the world forget it (PhysicsWorld::ForgetShape).
template <class Shape>
void FreeShape(PhysicsWorld& world, std::unique_ptr<Shape>& shape) {
    if (shape) world.ForgetShape(*shape);
    shape.reset();
}

inline btTransform ColliderWorldPose(const Collider& collider) {
    const Transform& transform = collider.transform();
    return ToBullet(transform.TransformPoint(collider.center()), transform.rotation());
}

inline btTransform ObjectWorldPose(const Transform& transform) {
    return ToBullet(transform.position(), transform.rotation());
}

// Drag as a share of velocity lost per second, turned into Bullet's per-step damping for this step length.
inline btScalar DampingFor(float drag, float step) {
    if (!(drag > 0) || !(step > 0)) return 0;
    const double kept = std::pow(1.0 + static_cast<double>(drag) * step, -1.0 / step);
    return static_cast<btScalar>(std::clamp(1.0 - kept, 0.0, 1.0));
}

}  // namespace platform::physics_scene_detail
