/*
 * Casts a camera ray through a screen point into the physics world and returns the object that
 * owns the collider it meets. The header's component lookups build on this cast.
 */
#include "input/raycast_hits.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace Physic {

platform::Ref<platform::GameObject> RaycastHits::GetColliderHitedRaycast(const CameraRef& camera,
                                                                         platform::Vector3 position,
                                                                         std::uint32_t layerMask) {
    const platform::CameraRay ray = camera->ScreenPointToRay(position);
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(ray.origin, ray.direction, hit, kMaxColliderDistance, layerMask)) return {};
    // The hit holds its collider by reference, so an empty one is treated like a miss before its
    // object is read.
    platform::Collider* collider = hit.collider.Get();
    if (!collider) return {};
    return platform::Ref<platform::GameObject>(&collider->gameObject());
}

std::uint32_t RaycastHits::DefaultRaycastLayers() { return platform::Physics::DefaultRaycastLayers; }

}  // namespace Physic
