#pragma once
// LevelOutcomeSounds: a short stinger when the level is won and another when it is lost, on top of the music.
//
// Content: {"type": "LevelOutcomeSounds", "_winSound": {"asset": "SoundLevelWon"},
//           "_loseSound": {"asset": "SoundLevelLost"}}
#include "framework/states/level_notifications.h"
#include "platform/audio/sound.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Levels {

class LevelOutcomeSounds : public platform::Component, public Engine::ILevelCompleted, public Engine::ILevelFailed {
public:
    static void Reflect(platform::TypeBuilder<LevelOutcomeSounds>& type);

    void OnEnable() override;
    void OnDisable() override;
    void LevelCompleted() override;
    void LevelFailed() override;

private:
    platform::Ref<platform::Sound> _winSound;
    platform::Ref<platform::Sound> _loseSound;
};

}  // namespace Main::Levels
