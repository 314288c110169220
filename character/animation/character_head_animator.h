#pragma once
// CharacterHeadAnimator: the head's animator face. Fires the "Bite" and "Die" triggers and follows which state
// the head is in, as AnimatorStateReporter behaviours on the animator's states report entries and exits.
// It must sit on the same object as its animator (the reporter looks for it there).
//
// Content: {"type": "CharacterHeadAnimator", "_animator": {"id": "headAnimator"}}
#include "character/action_event.h"
#include "character/animation/i_animation_state_reader.h"
#include "platform/animation/animator.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control::AnimationFolder {

class CharacterHeadAnimator : public platform::Component, public IAnimationStateReader {
public:
    CharacterHeadAnimator();
    static void Reflect(platform::TypeBuilder<CharacterHeadAnimator>& type);

    void PlayBite();
    void PlayDeath();
    // Plays the idle state at once, on whichever layer has it.
    void ResetToIdle();
    bool IsAttacking() const { return m_State == AnimatorState::Attack; }

    void EnteredState(int stateHash) override;
    void ExitedState(int stateHash) override;
    AnimatorState State() const override { return m_State; }

    // Raised on every state entry and exit with the state's meaning for the game.
    ActionEvent<AnimatorState> StateEntered;
    ActionEvent<AnimatorState> StateExited;

private:
    AnimatorState StateFor(int stateHash) const;

    static const int _biteHash;
    static const int _dieHash;

    platform::Ref<platform::Animator> _animator;
    const int _idleStateHash;
    const int _attackStateHash;
    const int _deathStateHash;
    AnimatorState m_State = AnimatorState::Unknown;
};

}  // namespace Main::Control::AnimationFolder
