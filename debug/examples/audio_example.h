#pragma once
// AudioExample: the one place that vibrates the device: when a level is won and the vibration switch is on.
// The switch is `_vibrationSwitch` when set ({"asset": "VibrationSwitch"}), else the first present switch of
// the dependency container's ISenser list.
//
// Content: {"type": "AudioExample", "_vibrationSwitch": {"asset": "VibrationSwitch"}}
#include "framework/states/level_notifications.h"
#include "platform/content/reflect.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "screens/i_senser.h"

namespace Examples {

class AudioExample : public platform::Component, public Engine::ILevelCompleted {
public:
    static void Reflect(platform::TypeBuilder<AudioExample>& type);

    void OnEnable() override;
    void OnDisable() override;
    void LevelCompleted() override;

    platform::Ref<Engine::Senser::ISenser> _vibrationSwitch;
};

}  // namespace Examples
