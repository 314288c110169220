#pragma once
// Material: how a surface is drawn; a data asset, so one material is shared by every renderer that names it.
// Recolouring a shared material recolours all of them at once; a renderer can be given another material.
//
// Content ("type": "Material"): "shader" ("Lit", "Unlit" or "SkyGradient"), "color" (the main colour), and
// for sky materials "topColor" and "bottomColor" (the vertical gradient of the sky, top and bottom of the screen).
#include <string>

#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

enum class MaterialShader {
    Lit,          // the main colour lit by the directional light and the ambient light, fogged
    Unlit,        // the main colour as it is, fogged
    SkyGradient,  // a sky: topColor at the top of the screen to bottomColor at the bottom
};

class Material final : public DataAsset {
public:
    static void Reflect(TypeBuilder<Material>& type);

    // A new material owned by the engine for the rest of the run (tests, effects made in code).
    static Ref<Material> Create(const std::string& name = "Material", const Color& color = {1, 1, 1, 1});
    // A new material with the same settings as `source` (a renderer's own copy).
    static Ref<Material> CreateCopy(const Material& source);

    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    MaterialShader shader() const { return m_Shader; }
    void SetShader(MaterialShader shader) { m_Shader = shader; }
    const Color& topColor() const { return m_TopColor; }
    void SetTopColor(const Color& color) { m_TopColor = color; }
    const Color& bottomColor() const { return m_BottomColor; }
    void SetBottomColor(const Color& color) { m_BottomColor = color; }

private:
    MaterialShader m_Shader = MaterialShader::Lit;
    Color m_Color{1, 1, 1, 1};
    Color m_TopColor{0.36f, 0.62f, 0.92f, 1};
    Color m_BottomColor{0.85f, 0.92f, 1.0f, 1};
};

}  // namespace platform
