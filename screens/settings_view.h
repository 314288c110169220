#pragma once
// SettingsView: the settings fold-out. Folded, it shows its header (a button bound to SwitchPanel()); shown, it
// hides the header, opens the panel and draws both switches: each switch is a pair of buttons, the on-button
// visible while the switch is on, the off-button while it is off, and pressing either flips the switch (which
// saves and announces it) and redraws the pair. Before it is first shown the buttons keep their authored state.
//
// Content: {"type": "SettingsView", "_settingPanel": {"id": "panel"}, "_settingHead": {"id": "head"},
//           "_audioOn": {"id": "audioOn"}, "_audioOff": {"id": "audioOff"},
//           "_vibrateOn": {"id": "vibrateOn"}, "_vibrateOff": {"id": "vibrateOff"},
//           "_audioInfo": {"asset": "AudioSwitch"}, "_vibrationInfo": {"asset": "VibrationSwitch"}}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "screens/i_panel.h"
#include "screens/senser_info.h"

namespace Main::UI {

class SettingsView : public platform::Component, public virtual IPanel {
public:
    static void Reflect(platform::TypeBuilder<SettingsView>& type);

    // Binds the four buttons: both audio buttons flip the audio switch, both vibration buttons the other.
    void Start() override;

    // The header button: folds the view out when folded, in when shown.
    void SwitchPanel();
    void Show() override;
    void Hide() override;
    bool isVisible() const override { return m_IsVisible; }
    bool isShowed() const { return m_IsShowed; }

    void SwitchAudio();
    void SwitchVibrate();
    // The on-button's object is active exactly when `enable`, the off-button's exactly when not.
    void OnSwitchedAudio(bool enable);
    void OnSwitchedVibrate(bool enable);

private:
    static void ShowPair(platform::Button& on, platform::Button& off, bool enable);

    platform::Ref<platform::GameObject> _settingPanel;
    platform::Ref<platform::GameObject> _settingHead;
    platform::Ref<platform::Button> _audioOn;
    platform::Ref<platform::Button> _audioOff;
    platform::Ref<platform::Button> _vibrateOn;
    platform::Ref<platform::Button> _vibrateOff;
    platform::Ref<Engine::Senser::SenserInfo> _audioInfo;
    platform::Ref<Engine::Senser::SenserInfo> _vibrationInfo;
    bool m_IsShowed = false;
    bool m_IsVisible = false;
};

}  // namespace Main::UI
