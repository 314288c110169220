#pragma once
// EnvironmentVisualizationChanger: gives every loaded scene, and so every level attempt, one look drawn at
// random from `_skyBoxs`: the scene's sky material, its fog colour, and the main colour of `_wallMaterial`, the
// material the level walls share (so every wall changes at once). A reload draws again, independently.
//
// It wakes after the components of order 0, so the look it draws is laid over the scene's own RenderSettings
// rather than overwritten by them. An empty list (or an empty entry) is reported and leaves the scene's look.
//
// Content: {"type": "EnvironmentVisualizationChanger",
//           "_skyBoxs": [{"asset": "EnvironmentDawn"}, {"asset": "EnvironmentDusk"}],
//           "_wallMaterial": {"asset": "EnvironmentWall"}}
#include <vector>

#include "level_objects/environment/environment_visualization_settings.h"
#include "platform/content/reflect.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

class EnvironmentVisualizationChanger : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<EnvironmentVisualizationChanger>& type);

    // After the scene's RenderSettings (order 0).
    static constexpr int kExecutionOrder = 10;

    void Awake() override;

    // The look drawn at this wake, or gone before it (or when none could be drawn).
    const platform::Ref<EnvironmentVisualizationSettings>& Current() const { return m_Current; }

private:
    std::vector<platform::Ref<EnvironmentVisualizationSettings>> _skyBoxs;
    platform::Ref<platform::Material> _wallMaterial;

    platform::Ref<EnvironmentVisualizationSettings> m_Current;
};
