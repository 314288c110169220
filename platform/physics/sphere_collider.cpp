/*
 * Keeps a sphere's radius and builds the Bullet sphere for it at a given world scale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/content/type_registry.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/core/errors.h"

namespace platform {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::m_Radius);
}

void SphereCollider::SetRadius(float radius) {
    // The negated comparison refuses NaN as well.
    if (!(radius >= 0)) throw ArgumentOutOfRangeException("A sphere collider's radius cannot be negative.");
    if (m_Radius == radius) return;
    m_Radius = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& worldScale) const {
    const Vector3 scale = glm::abs(worldScale);
    const float largest = std::max({scale.x, scale.y, scale.z});
    // A Bullet sphere has one radius, so the largest axis counts: 0.5 at scale (1, -3, 2) gives
    // 1.5. The floor covers a zero radius or scale.
    return new btSphereShape(std::max(1e-4f, static_cast<float>(m_Radius) * largest));
}

}  // namespace platform

