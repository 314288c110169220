/*
 * Describes a material's fields to the content system and makes materials at run time. These go
 * into a list held as an engine service, and callers get a Ref to an entry, not ownership. Nothing
 * here removes entries, so each call adds one to the list.
 */
#include "platform/render/material.h"

#include <memory>
#include <vector>

#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"

GRIPLING_ENUM_NAMES(platform::MaterialShader, {platform::MaterialShader::Lit, "Lit"},
                    {platform::MaterialShader::Unlit, "Unlit"}, {platform::MaterialShader::SkyGradient, "SkyGradient"})

namespace platform {
namespace {

// Materials made at run time, owned by the engine like loaded data assets.
struct RuntimeMaterials {
    // Held by pointer so that growth of the vector moves only the pointers and a material keeps
    // its address.
    std::vector<std::unique_ptr<Material>> materials;
};

}  // namespace

void Material::Reflect(TypeBuilder<Material>& type) {
    type.Field("shader", &Material::m_Shader)
        .Field("color", &Material::m_Color)
        .Field("topColor", &Material::m_TopColor)
        .Field("bottomColor", &Material::m_BottomColor);
}

Ref<Material> Material::Create(const std::string& name, const Color& color) {
    auto& owned = Engine::Current().Service<RuntimeMaterials>().materials;
    owned.push_back(std::make_unique<Material>());
    Material& made = *owned.back();
    made.SetName(name);
    made.m_Color = color;
    return Ref<Material>(&made);
}

// Copies field by field into a fresh material, so a field added to the class must be added here
// too.
Ref<Material> Material::CreateCopy(const Material& source) {
    Ref<Material> copy = Create(source.Name() + " (Instance)", source.m_Color);
    copy->m_Shader = source.m_Shader;
    copy->m_TopColor = source.m_TopColor;
    copy->m_BottomColor = source.m_BottomColor;
    return copy;
}

}  // namespace platform

