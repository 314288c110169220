#include "screens/audio_switch_binding.h"

#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"

namespace Main::UI {

void AudioSwitchBinding::Reflect(platform::TypeBuilder<AudioSwitchBinding>& type) {
    type.Field("_senser", &AudioSwitchBinding::_senser);
}

void AudioSwitchBinding::OnEnable() {
    Apply(_senser->isEnable());
    m_SubscribedTo = _senser;
    m_Subscription = _senser->onSwitch().Subscribe([](bool enable) { Apply(enable); });
}

void AudioSwitchBinding::OnDisable() {
    // The switch may have gone with its engine first; then there is nothing to leave.
    if (m_SubscribedTo) m_SubscribedTo->onSwitch().Unsubscribe(m_Subscription);
    m_SubscribedTo.Reset();
    m_Subscription = 0;
}

void AudioSwitchBinding::Apply(bool enable) { platform::Audio::SetMuted(!enable); }

}  // namespace Main::UI
