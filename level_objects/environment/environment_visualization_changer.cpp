/*
 * Draws one look as the component wakes and copies its sky and fog into the scene's render
 * settings and its wall colour into the shared material. Both failure checks come before the first
 * write, so a failed draw changes nothing.
 */
#include "level_objects/environment/environment_visualization_changer.h"

#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene.h"

void EnvironmentVisualizationChanger::Reflect(platform::TypeBuilder<EnvironmentVisualizationChanger>& type) {
    type.Field("_skyBoxs", &EnvironmentVisualizationChanger::_skyBoxs)
        .Field("_wallMaterial", &EnvironmentVisualizationChanger::_wallMaterial)
        .Order(kExecutionOrder);
}

void EnvironmentVisualizationChanger::Awake() {
    if (_skyBoxs.empty()) {
        platform::log::Error("EnvironmentVisualizationChanger on '" + gameObject().Name() +
                             "': _skyBoxs is empty; list at least one EnvironmentVisualizationSettings. "
                             "The scene keeps its own look.");
        return;
    }
    // The index goes straight into the list, so this counts on Range leaving out its upper bound:
    // three looks give 0, 1 or 2.
    const int index = platform::Random::Range(0, static_cast<int>(_skyBoxs.size()));
    const EnvironmentVisualizationSettings* look = _skyBoxs[static_cast<std::size_t>(index)].Get();
    if (!look) {
        platform::log::Error("EnvironmentVisualizationChanger on '" + gameObject().Name() + "': look " +
                             std::to_string(index) + " of _skyBoxs is not set. The scene keeps its own look.");
        return;
    }
    m_Current = _skyBoxs[static_cast<std::size_t>(index)];
    platform::RenderSettingsValues& settings = gameObject().scene().Extension<platform::SceneRenderSettings>().values;
    settings.skybox = look->SkyBox();
    settings.fogColor = look->ColorFog();
    // The wall material is optional; without it the sky and fog still change.
    if (platform::Material* wall = _wallMaterial.Get()) wall->SetColor(look->ColorWall());
}
