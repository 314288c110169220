#pragma once
// AudioSwitchBinding: makes the audio switch really govern the sound. While enabled it keeps the mixer muted
// exactly when the switch is off: it applies the switch's value when enabled (so the saved value holds from the
// scene's first frame) and every change after that; turning the switch back on resumes the music. An optional
// piece of the screen overlay: without it the switch is saved and drawn but mutes nothing.
//
// Content: {"type": "AudioSwitchBinding", "_senser": {"asset": "AudioSwitch"}}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "screens/senser_info.h"

namespace Main::UI {

class AudioSwitchBinding : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<AudioSwitchBinding>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    static void Apply(bool enable);

    platform::Ref<Engine::Senser::SenserInfo> _senser;
    platform::Ref<Engine::Senser::SenserInfo> m_SubscribedTo;
    Engine::Senser::SwitchEvent::Token m_Subscription = 0;
};

}  // namespace Main::UI
