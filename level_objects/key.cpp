/*
 * Plays out the eating of the key: OnDestroyEnd takes it from the limb, hands it to the head and
 * starts two tweens of equal length, and the end of the move runs DestroyEffect, which removes the
 * object.
 */
#include "level_objects/key.h"

#include "character/character_root.h"
#include "platform/audio/audio.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"

void Key::Reflect(platform::TypeBuilder<Key>& type) {
    type.Base<BaseItem>()
        .Field("_timeMoveToHead", &Key::_timeMoveToHead)
        .Field("_collider", &Key::_collider)
        .Field("_biteSound", &Key::_biteSound)
        .Field("_eatenSound", &Key::_eatenSound);
}

void Key::OnDestroyEnd(Main::Control::Leg& leg) {
    if (!_collider) _collider = GetComponent<platform::Collider>();
    if (_collider) _collider->SetEnabled(false);

    LegItemCollector->DropItem();

    auto root = leg.gameObject().GetComponentInParent<Main::Control::CharacterRoot>();
    if (auto animation = root->CharacterAnimationRoot(); animation && animation->HeadAnimator()) animation->PlayBite();

    platform::Audio::Play(_biteSound);

    const auto& head = root->CharacterHead();
    // EatLocalPosition is in the head's space, so the key must be its child before MoveLocal
    // starts; the target then follows a moving head.
    transform().SetParent(&head->transform(), true);
    platform::Tween::MoveLocal(transform(), head->EatLocalPosition(), _timeMoveToHead)
        .OnComplete([self = Self<Key>()] {
            // The key may be gone before the flight ends; the reference is then empty and nothing
            // runs.
            if (self) self->DestroyEffect();
        });
    platform::Tween::Scale(transform(), 0.2f, _timeMoveToHead);

    if (!Collected.Empty()) Collected.Invoke();
}

void Key::DestroyEffect() {
    platform::Audio::Play(_eatenSound);
    if (FX) platform::Instantiate(*FX.Source(), transform().position(), platform::Quaternion(1, 0, 0, 0));
    platform::Engine::Current().Destroy(gameObject());
}
