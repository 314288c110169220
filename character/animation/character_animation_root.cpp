/*
 * Relays bite, death and idle requests to a head animator that is looked up once, checking the
 * reference at each request.
 */
#include "character/animation/character_animation_root.h"

#include "platform/content/type_builder.h"

namespace Main::Control::AnimationFolder {

void CharacterAnimationRoot::Reflect(platform::TypeBuilder<CharacterAnimationRoot>& type) {
    type.Operation("PlayBite", &CharacterAnimationRoot::PlayBite)
        .Operation("PlayDeath", &CharacterAnimationRoot::PlayDeath)
        .Operation("ResetToIdle", &CharacterAnimationRoot::ResetToIdle);
}

void CharacterAnimationRoot::Initialization() {
    // This is the only search, so a head put on afterwards is not picked up until Initialization
    // runs again.
    _headAnimator = gameObject().GetComponentInChildren<CharacterHeadAnimator>();
}

void CharacterAnimationRoot::PlayBite() {
    if (_headAnimator) _headAnimator->PlayBite();
}

void CharacterAnimationRoot::PlayDeath() {
    if (_headAnimator) _headAnimator->PlayDeath();
}

void CharacterAnimationRoot::ResetToIdle() {
    if (_headAnimator) _headAnimator->ResetToIdle();
}

}  // namespace Main::Control::AnimationFolder

