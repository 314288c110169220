/*
 * Compares the button's held state with the last one applied, once per LateUpdate, and rescales
 * only on a change. Both sizes derive from the scale read in Awake, so repeated presses cannot
 * accumulate shrinkage.
 */
#include "screens/button_press_scale.h"

#include "platform/content/type_builder.h"

namespace Main::UI {

void ButtonPressScale::Reflect(platform::TypeBuilder<ButtonPressScale>& type) {
    type.Field("_pressedScale", &ButtonPressScale::_pressedScale);
}

void ButtonPressScale::Awake() {
    m_Button = GetComponent<platform::Button>();
    m_Scale = transform().localScale();
}

void ButtonPressScale::LateUpdate() {
    const bool pressed = m_Button && m_Button->isPressed();
    if (pressed == m_Shrunk) return;
    m_Shrunk = pressed;
    transform().SetLocalScale(pressed ? m_Scale * _pressedScale : m_Scale);
}

void ButtonPressScale::OnDisable() {
    // Polling stops while disabled, so a press still in progress is undone here.
    if (m_Shrunk) transform().SetLocalScale(m_Scale);
    m_Shrunk = false;
}

}  // namespace Main::UI
