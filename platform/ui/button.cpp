/*
 * Keeps two flags, interactable and pressed, and turns them into a tint on one graphic. The
 * setters and the enable callbacks end by recomputing that tint from the flags, so their order
 * does not matter to the look. A click passes the same test as a press, then plays its sound
 * before the handlers run.
 */
#include "platform/ui/button.h"

#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"

namespace platform {

void Button::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    // Without this, making the button interactable again would bring back pressedColor from a
    // press that was cut short.
    if (!interactable) m_Pressed = false;
    ApplyLook();
}

bool Button::IsInteractable() const { return m_Interactable && IsActiveAndEnabled() && !IsDestroying(); }

void Button::Click() {
    if (!IsInteractable()) return;
    if (clickSound)
        Audio::Play(clickSound);
    else
        Audio::PlayIfAuthored(kDefaultClickSound);
    onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    m_Pressed = pressed && IsInteractable();
    ApplyLook();
}

void Button::Awake() { ApplyLook(); }
void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
    m_Pressed = false;
    // Bypasses ApplyLook, so even a non-interactable button shows normalColor once disabled;
    // OnEnable restores the look its flags call for.
    if (Ref<Graphic> graphic = LookGraphic()) graphic->SetTint(normalColor);
}

Ref<Graphic> Button::LookGraphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Button::ApplyLook() {
    Ref<Graphic> graphic = LookGraphic();
    if (!graphic) return;
    graphic->SetTint(!m_Interactable ? disabledColor : m_Pressed ? pressedColor : normalColor);
}

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("clickSound", &Button::clickSound)
        .Property("interactable", &Button::interactable, &Button::SetInteractable)
        .Operation("Click", &Button::Click);
}

}  // namespace platform

