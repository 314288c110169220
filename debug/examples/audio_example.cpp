/*
 * Listens for won levels while enabled and turns each one into a vibration if the chosen switch
 * allows it.
 */
#include "debug/examples/audio_example.h"

#include "framework/di/di_container.h"
#include "framework/states/game_statue.h"
#include "platform/content/type_builder.h"
#include "platform/device/vibration.h"

namespace Examples {

void AudioExample::Reflect(platform::TypeBuilder<AudioExample>& type) {
    type.Field("_vibrationSwitch", &AudioExample::_vibrationSwitch);
}

void AudioExample::OnEnable() { Engine::GameStatue<Engine::ILevelCompleted>::Subscribe(Self<Engine::ILevelCompleted>()); }

void AudioExample::OnDisable() {
    Engine::GameStatue<Engine::ILevelCompleted>::Unsubscribe(Self<Engine::ILevelCompleted>());
}

void AudioExample::LevelCompleted() {
    using Engine::DI::DIContainer;
    // Chosen anew at each win, so the container is asked only if the field is empty at that
    // moment.
    platform::Ref<Engine::Senser::ISenser> senser =
        _vibrationSwitch ? _vibrationSwitch : DIContainer::AsSingleton(DIContainer::Bind<Engine::Senser::ISenser>());
    // The reference is tested first, so having no switch at all means no vibration.
    if (senser && senser->isEnable()) platform::Vibration::Vibrate();
}

}  // namespace Examples
