#pragma once
// SphereCollider: a sphere of `radius` around `center`. Content: "radius" (0.5) and the Collider fields.
#include "platform/content/bounded_field.h"
#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& type);

    float radius() const { return m_Radius; }
    void SetRadius(float radius);

    btCollisionShape* CreateShape(const Vector3& worldScale) const override;

private:
    BoundedFloat<NonNegativeNumber> m_Radius{0.5f};
};

}  // namespace platform
