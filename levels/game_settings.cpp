/*
 * Lets content set the main scene name over its default.
 */
#include "levels/game_settings.h"

#include "platform/content/type_builder.h"

void GameSettings::Reflect(platform::TypeBuilder<GameSettings>& type) {
    type.Field("_mainSceneName", &GameSettings::_mainSceneName);
}
