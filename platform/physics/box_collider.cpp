/*
 * Turns a box's size and its object's world scale into a Bullet box shape, and reports a size
 * change only when the value differs.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/content/type_registry.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/core/errors.h"
#include "platform/physics/bullet_conversions.h"

namespace platform {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::m_Size);
}

void BoxCollider::SetSize(const Vector3& size) {
    // Negated so that NaN, which fails each comparison, is rejected too.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0))
        throw ArgumentOutOfRangeException("A box collider's size cannot be negative.");
    if (m_Size.value() == size) return;
    m_Size = size;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& worldScale) const {
    // Bullet takes half extents, and abs undoes mirroring: size (1, 1, 0.02) at scale (2, -1, 1)
    // gives (1, 0.5, 0.01) and a margin of 0.005.
    const Vector3 half = glm::abs(m_Size.value() * worldScale) * 0.5f;
    const float smallest = std::max(1e-4f, std::min({half.x, half.y, half.z}));
    auto* shape = new btBoxShape(ToBullet(glm::max(half, Vector3(1e-4f))));
    // Bullet rounds boxes by their margin: keep it well inside thin boxes.
    shape->setMargin(std::min(0.04f, smallest * 0.5f));
    return shape;
}

}  // namespace platform

