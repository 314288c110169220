#pragma once
// BoxCollider: a box of `size` around `center` in the object's local space. Content: "size" ([1, 1, 1]) and the
// Collider fields.
#include "platform/content/bounded_field.h"
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& type);

    const Vector3& size() const { return m_Size.value(); }
    void SetSize(const Vector3& size);

    btCollisionShape* CreateShape(const Vector3& worldScale) const override;

private:
    NonNegativeVector3 m_Size{Vector3(1, 1, 1)};
};

}  // namespace platform
