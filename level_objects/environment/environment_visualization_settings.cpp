/*
 * Ties the content names of a look's sky, fog and wall entries to private members that other code
 * reads through const getters.
 */
#include "level_objects/environment/environment_visualization_settings.h"

#include "platform/content/type_builder.h"

void EnvironmentVisualizationSettings::Reflect(platform::TypeBuilder<EnvironmentVisualizationSettings>& type) {
    type.Field("_skybox", &EnvironmentVisualizationSettings::_skybox)
        .Field("_colorFog", &EnvironmentVisualizationSettings::_colorFog)
        .Field("_colorWall", &EnvironmentVisualizationSettings::_colorWall);
}
