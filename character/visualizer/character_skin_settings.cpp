/*
 * Binds the content keys of a skin asset to its four private fields, so a skin is filled from data
 * and later read through const getters.
 */
#include "character/visualizer/character_skin_settings.h"

#include "platform/content/type_builder.h"

namespace Main::Control::VisualizerFolder {

void CharacterSkinSettings::Reflect(platform::TypeBuilder<CharacterSkinSettings>& type) {
    type.Field("_headTemplate", &CharacterSkinSettings::_headTemplate)
        .Field("_rope", &CharacterSkinSettings::_rope)
        .Field("_leg", &CharacterSkinSettings::_leg)
        .Field("_body", &CharacterSkinSettings::_body);
}

}  // namespace Main::Control::VisualizerFolder

