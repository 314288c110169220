#pragma once
// Render settings of the active scene: ambient light, fog and the sky material. Every scene starts with the
// defaults below; a RenderSettings component in a scene file sets them when it wakes, and code may change them
// at any time (RenderSettings::SetSkybox, SetFogColor...). A scene load starts again from the new scene's own.
//
// The sky: when the main camera clears with its skybox and a sky material is set, the background is the
// material's vertical gradient (SkyGradient: topColor at the top of the screen to bottomColor at the bottom;
// any other shader: its main colour); otherwise the camera's background colour.
//
// Content ("type": "RenderSettings"): "ambientLight", "fog" (bool), "fogColor", "fogMode" ("Linear",
// "Exponential", "ExponentialSquared"), "fogDensity", "fogStartDistance", "fogEndDistance",
// "skybox" ({"asset": "SkyMaterial"}).
#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace platform {

class Scene;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsValues {
    Color ambientLight{0.42f, 0.44f, 0.48f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Ref<Material> skybox;
};

// The settings of one scene (a scene extension).
class SceneRenderSettings {
public:
    explicit SceneRenderSettings(Scene&) {}
    RenderSettingsValues values;
};

// The active scene's settings.
class RenderSettings {
public:
    static RenderSettingsValues& Values();
    static const Ref<Material>& skybox() { return Values().skybox; }
    static void SetSkybox(Ref<Material> material) { Values().skybox = std::move(material); }
    static const Color& fogColor() { return Values().fogColor; }
    static void SetFogColor(const Color& color) { Values().fogColor = color; }
    static bool fog() { return Values().fog; }
    static void SetFog(bool enabled) { Values().fog = enabled; }
    static const Color& ambientLight() { return Values().ambientLight; }
    static void SetAmbientLight(const Color& color) { Values().ambientLight = color; }
};

// The authored form: applies its values to its scene's settings when it wakes.
class RenderSettingsComponent final : public Component {
public:
    static void Reflect(TypeBuilder<RenderSettingsComponent>& type);
    void Awake() override;

private:
    // Defaults as RenderSettingsValues.
    Color m_AmbientLight = RenderSettingsValues{}.ambientLight;
    bool m_Fog = RenderSettingsValues{}.fog;
    Color m_FogColor = RenderSettingsValues{}.fogColor;
    FogMode m_FogMode = RenderSettingsValues{}.fogMode;
    float m_FogDensity = RenderSettingsValues{}.fogDensity;
    float m_FogStartDistance = RenderSettingsValues{}.fogStartDistance;
    float m_FogEndDistance = RenderSettingsValues{}.fogEndDistance;
    Ref<Material> m_Skybox;
};

}  // namespace platform
