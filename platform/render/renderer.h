#pragma once
// MeshRenderer: draws a primitive mesh (cube, sphere, capsule, cylinder, cone, quad) with the scene object's
// transform and a material. Several renderers may share one material (material.h); SetMaterial swaps it for
// this renderer alone. A renderer without a material draws in a neutral light grey.
//
// Content ("type": "MeshRenderer"): "mesh" ("Cube", "Sphere", "Capsule", "Cylinder", "Cone" or "Quad"),
// "material" ({"asset": "WallMaterial"}).
#include "platform/content/reflect.h"
#include "platform/render/material.h"
#include "platform/render/mesh_data.h"
#include "platform/scene/component.h"

namespace platform {

class MeshRenderer : public Component {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& type);

    // The material shared with whoever else uses it (no copy is made).
    const Ref<Material>& material() const { return m_Material; }
    void SetMaterial(Ref<Material> material) { m_Material = std::move(material); }
    const Ref<Material>& sharedMaterial() const { return m_Material; }
    void SetSharedMaterial(Ref<Material> material) { m_Material = std::move(material); }

    PrimitiveType mesh() const { return m_Mesh; }
    void SetMesh(PrimitiveType mesh) { m_Mesh = mesh; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Ref<Material> m_Material;
    PrimitiveType m_Mesh = PrimitiveType::Cube;
};

}  // namespace platform
