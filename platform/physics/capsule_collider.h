#pragma once
// CapsuleCollider: a capsule of `radius` whose full length, caps included, is `height`, along the local axis
// `direction` (0 x, 1 y, 2 z). Content: "radius" (0.5), "height" (2), "direction" (1) and the Collider fields.
#include "platform/content/bounded_field.h"
#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& type);

    float radius() const { return m_Radius; }
    void SetRadius(float radius);
    float height() const { return m_Height; }
    void SetHeight(float height);
    int direction() const { return m_Direction; }
    void SetDirection(int direction);

    btCollisionShape* CreateShape(const Vector3& worldScale) const override;

private:
    BoundedFloat<NonNegativeNumber> m_Radius{0.5f};
    BoundedFloat<NonNegativeNumber> m_Height{2.0f};
    BoundedInt<0, 2> m_Direction{1};
};

}  // namespace platform
