/*
 * Keeps render settings per scene, as a scene extension. The component holds authored values and
 * copies them over its scene's when it wakes; later changes on either side do not reach the other.
 */
#include "platform/render/render_settings.h"

#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"

GRIPLING_ENUM_NAMES(platform::FogMode, {platform::FogMode::Linear, "Linear"},
                    {platform::FogMode::Exponential, "Exponential"},
                    {platform::FogMode::ExponentialSquared, "ExponentialSquared"})

namespace platform {

// Looked up on each call, so a kept reference goes on pointing at the old scene's values after the
// active scene changes.
RenderSettingsValues& RenderSettings::Values() {
    return Engine::Current().ActiveScene().Extension<SceneRenderSettings>().values;
}

void RenderSettingsComponent::Reflect(TypeBuilder<RenderSettingsComponent>& type) {
    using Self = RenderSettingsComponent;
    type.Field("ambientLight", &Self::m_AmbientLight)
        .Field("fog", &Self::m_Fog)
        .Field("fogColor", &Self::m_FogColor)
        .Field("fogMode", &Self::m_FogMode)
        .Field("fogDensity", &Self::m_FogDensity)
        .Field("fogStartDistance", &Self::m_FogStartDistance)
        .Field("fogEndDistance", &Self::m_FogEndDistance)
        .Field("skybox", &Self::m_Skybox);
}

void RenderSettingsComponent::Awake() {
    // Goes through the component's own scene rather than RenderSettings::Values(), so the values
    // land there even if another scene is active.
    RenderSettingsValues& values = gameObject().scene().Extension<SceneRenderSettings>().values;
    values.ambientLight = m_AmbientLight;
    values.fog = m_Fog;
    values.fogColor = m_FogColor;
    values.fogMode = m_FogMode;
    values.fogDensity = m_FogDensity;
    values.fogStartDistance = m_FogStartDistance;
    values.fogEndDistance = m_FogEndDistance;
    values.skybox = m_Skybox;
}

}  // namespace platform

