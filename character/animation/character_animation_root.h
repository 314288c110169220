#pragma once
// CharacterAnimationRoot: the creature's entry point to its head animation. Initialization() finds the head
// animator (the first active one on this object or below); until then, and when there is none, the requests do
// nothing.
#include "character/animation/character_head_animator.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control::AnimationFolder {

class CharacterAnimationRoot : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CharacterAnimationRoot>& type);

    void Initialization();
    void PlayBite();
    void PlayDeath();
    void ResetToIdle();

    // The head animator found by Initialization (gone when none).
    const platform::Ref<CharacterHeadAnimator>& HeadAnimator() const { return _headAnimator; }

private:
    platform::Ref<CharacterHeadAnimator> _headAnimator;
};

}  // namespace Main::Control::AnimationFolder
