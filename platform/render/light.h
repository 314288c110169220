#pragma once
// Light: a directional light shining along its transform's forward (+z). The scene is lit by the first enabled
// light (in creation order) plus the ambient light of the render settings.
//
// Content ("type": "Light"): "color", "intensity" (default 1).
#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Light final : public Component {
public:
    static void Reflect(TypeBuilder<Light>& type);

    // The light that lights the scene, or gone.
    static Ref<Light> Active();

    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    // The direction the light travels, world space, unit length.
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_Color{1, 0.96f, 0.89f, 1};
    float m_Intensity = 1;
};

}  // namespace platform
