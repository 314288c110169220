/*
 * Turns a capsule's radius, height and direction into the Bullet capsule shape for that axis,
 * scaled to the world. Each setter checks its value first, then returns early if nothing changed,
 * so ShapeChanged runs only for a real change.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/content/type_registry.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/core/errors.h"

namespace platform {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::m_Radius)
        .Field("height", &CapsuleCollider::m_Height)
        .Field("direction", &CapsuleCollider::m_Direction);
}

void CapsuleCollider::SetRadius(float radius) {
    // The negated form also rejects NaN, which radius < 0 would let through.
    if (!(radius >= 0)) throw ArgumentOutOfRangeException("A capsule collider's radius cannot be negative.");
    if (m_Radius == radius) return;
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0)) throw ArgumentOutOfRangeException("A capsule collider's height cannot be negative.");
    if (m_Height == height) return;
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2)
        throw ArgumentOutOfRangeException("A capsule's direction is 0 (x), 1 (y) or 2 (z).");
    if (m_Direction == direction) return;
    m_Direction = direction;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& worldScale) const {
    const Vector3 scale = glm::abs(worldScale);
    const int axis = m_Direction;
    const float along = scale[axis];
    // The capsule's cross-section stays round, so the larger of the two other axes' scales sets
    // the radius; the modulo picks those axes, for axis 2 the axes 0 and 1.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(1e-4f, static_cast<float>(m_Radius) * across);
    // Bullet's height leaves out the caps. Radius 0.5 and height 2 along y at scale (1, 2, 3) give
    // a radius of 1.5 and a cylinder of 4 - 3 = 1. When the caps alone exceed the height, the
    // cylinder is 0 and the shape is a sphere.
    const float cylinder = std::max(0.0f, static_cast<float>(m_Height) * along - 2 * radius);
    switch (axis) {
        case 0: return new btCapsuleShapeX(radius, cylinder);
        case 2: return new btCapsuleShapeZ(radius, cylinder);
        // Bullet's plain capsule lies along y, which is direction 1.
        default: return new btCapsuleShape(radius, cylinder);
    }
}

}  // namespace platform

