/*
 * Plays one sound on a win and another on a loss by listening to the two level notifications. The
 * component is subscribed from OnEnable to OnDisable, so a disabled one stays silent.
 */
#include "levels/level_outcome_sounds.h"

#include "framework/states/game_statue.h"
#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"

namespace Main::Levels {

using Engine::GameStatue;
using Engine::ILevelCompleted;
using Engine::ILevelFailed;

void LevelOutcomeSounds::Reflect(platform::TypeBuilder<LevelOutcomeSounds>& type) {
    type.Field("_winSound", &LevelOutcomeSounds::_winSound).Field("_loseSound", &LevelOutcomeSounds::_loseSound);
}

void LevelOutcomeSounds::OnEnable() {
    GameStatue<ILevelCompleted>::Subscribe(Self<ILevelCompleted>());
    GameStatue<ILevelFailed>::Subscribe(Self<ILevelFailed>());
}

// Mirrors OnEnable: a notification added there must be dropped here too, or it would still be
// subscribed after the component is disabled.
void LevelOutcomeSounds::OnDisable() {
    GameStatue<ILevelCompleted>::Unsubscribe(Self<ILevelCompleted>());
    GameStatue<ILevelFailed>::Unsubscribe(Self<ILevelFailed>());
}

void LevelOutcomeSounds::LevelCompleted() { platform::Audio::Play(_winSound); }

void LevelOutcomeSounds::LevelFailed() { platform::Audio::Play(_loseSound); }

}  // namespace Main::Levels
