/*
 * Folds the settings in and out and keeps each pair of buttons in step with its switch. A press
 * goes to SwitchAudio() or SwitchVibrate(), which flips the SenserInfo, reads the value back and
 * passes it to ShowPair(). The view does not listen to the switches, so a change made elsewhere is
 * drawn at the next Show() or press.
 */
#include "screens/settings_view.h"

#include "platform/content/type_builder.h"

namespace Main::UI {

void SettingsView::Reflect(platform::TypeBuilder<SettingsView>& type) {
    type.Field("_settingPanel", &SettingsView::_settingPanel)
        .Field("_settingHead", &SettingsView::_settingHead)
        .Field("_audioOn", &SettingsView::_audioOn)
        .Field("_audioOff", &SettingsView::_audioOff)
        .Field("_vibrateOn", &SettingsView::_vibrateOn)
        .Field("_vibrateOff", &SettingsView::_vibrateOff)
        .Field("_audioInfo", &SettingsView::_audioInfo)
        .Field("_vibrationInfo", &SettingsView::_vibrationInfo)
        .Operation("SwitchPanel", &SettingsView::SwitchPanel)
        .Operation("Show", &SettingsView::Show)
        .Operation("Hide", &SettingsView::Hide)
        .Operation("SwitchAudio", &SettingsView::SwitchAudio)
        .Operation("SwitchVibrate", &SettingsView::SwitchVibrate);
}

void SettingsView::Start() {
    // The buttons live in this view's own tree; a view gone first leaves handlers that do nothing.
    auto self = Self<SettingsView>();
    auto audio = [self] {
        if (self) self->SwitchAudio();
    };
    auto vibrate = [self] {
        if (self) self->SwitchVibrate();
    };
    // Both buttons of a pair share one flipping handler: pressing the visible on-button turns the
    // switch off, and the off-button turns it on. Each handler must be added once, since two flips
    // in one press would cancel out.
    _audioOn->onClick.AddListener(audio);
    _audioOff->onClick.AddListener(audio);
    _vibrateOn->onClick.AddListener(vibrate);
    _vibrateOff->onClick.AddListener(vibrate);
}

void SettingsView::SwitchPanel() {
    // The flag starts false, so the first call folds the view out, whatever the authored active
    // states are.
    if (m_IsShowed)
        Hide();
    else
        Show();
}

void SettingsView::Show() {
    m_IsShowed = true;
    m_IsVisible = true;
    _settingHead->SetActive(false);
    _settingPanel->SetActive(true);
    // The switches may have changed while the view was folded, so both pairs are redrawn from the
    // current values.
    OnSwitchedAudio(_audioInfo->isEnable());
    OnSwitchedVibrate(_vibrationInfo->isEnable());
}

void SettingsView::Hide() {
    // Both flags change together here and in Show(), so isShowed() and isVisible() agree.
    m_IsShowed = false;
    m_IsVisible = false;
    _settingPanel->SetActive(false);
    _settingHead->SetActive(true);
}

void SettingsView::SwitchAudio() {
    _audioInfo->SwitchEnable();
    OnSwitchedAudio(_audioInfo->isEnable());
}

void SettingsView::SwitchVibrate() {
    _vibrationInfo->SwitchEnable();
    OnSwitchedVibrate(_vibrationInfo->isEnable());
}

void SettingsView::OnSwitchedAudio(bool enable) { ShowPair(*_audioOn, *_audioOff, enable); }

void SettingsView::OnSwitchedVibrate(bool enable) { ShowPair(*_vibrateOn, *_vibrateOff, enable); }

void SettingsView::ShowPair(platform::Button& on, platform::Button& off, bool enable) {
    on.gameObject().SetActive(enable);
    off.gameObject().SetActive(!enable);
}

}  // namespace Main::UI
