/*
 * Turns the first limb contact into one press that starts the platforms, then gives the press its
 * sound, cap movement and part swap. OnLeg runs these steps in order, and m_Pressed is the latch
 * that stops a second run; nothing here sets it back to false.
 */
#include "level_objects/platforms/platform_button.h"

#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace Main::Control {

void PlatformButton::Reflect(platform::TypeBuilder<PlatformButton>& type) {
    type.Base<LegCollision>()
        .Field("_platforms", &PlatformButton::_platforms)
        .Field("_pressOffset", &PlatformButton::_pressOffset)
        .Field("_timeOffset", &PlatformButton::_timeOffset)
        .Field("_colors", &PlatformButton::_colors)
        .Field("_button", &PlatformButton::_button)
        .Field("_pressSound", &PlatformButton::_pressSound);
}

void PlatformButton::OnLeg(Leg&) {
    // Contacts of one physics step are handed out together, after the collider went off: press once.
    if (m_Pressed) return;
    m_Pressed = true;
    platform::Audio::Play(_pressSound);
    MovePlatforms();
    PushButton();
    ChangeColor();
    DisableCollider();
}

void PlatformButton::MovePlatforms() {
    // Empty entries are skipped, and a platform that is already moving ignores the call on its own
    // side.
    for (const platform::Ref<Platform>& started : _platforms)
        if (started) started->Move();
}

void PlatformButton::PushButton() {
    platform::Transform* cap = _button.Get();
    if (!cap) return;
    // The goal is relative to the cap's present height: from local y 0.4 with an offset of 0.15 it
    // sinks to 0.25.
    platform::Tween::MoveLocalY(*cap, cap->localPosition().y - _pressOffset, _timeOffset);
}

void PlatformButton::ChangeColor() {
    // Each part flips from its own state, so a part listed twice ends as it began.
    for (const platform::Ref<platform::GameObject>& part : _colors)
        if (part) part->SetActive(!part->activeSelf());
}

void PlatformButton::DisableCollider() {
    if (auto collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
}

}  // namespace Main::Control
