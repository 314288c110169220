/*
 * Works in two independent directions: requests go out to the animator as triggers or a direct
 * Play, and reported state hashes come back as AnimatorState values. PlayBite does not change
 * m_State itself; IsAttacking turns true only once the entry into the "Bite" state is reported.
 */
#include "character/animation/character_head_animator.h"

#include "platform/content/type_builder.h"

namespace Main::Control::AnimationFolder {

const int CharacterHeadAnimator::_biteHash = platform::Animator::StringToHash("Bite");
const int CharacterHeadAnimator::_dieHash = platform::Animator::StringToHash("Die");

// "Bite" and "Die" name both a trigger and a state. The static hashes above are for the triggers
// and these are for the states, so renaming one in the animator controller means changing only its
// own string.
CharacterHeadAnimator::CharacterHeadAnimator()
    : _idleStateHash(platform::Animator::StringToHash("Idle")),
      _attackStateHash(platform::Animator::StringToHash("Bite")),
      _deathStateHash(platform::Animator::StringToHash("Die")) {}

void CharacterHeadAnimator::Reflect(platform::TypeBuilder<CharacterHeadAnimator>& type) {
    type.Field("_animator", &CharacterHeadAnimator::_animator)
        .Operation("PlayBite", &CharacterHeadAnimator::PlayBite)
        .Operation("PlayDeath", &CharacterHeadAnimator::PlayDeath)
        .Operation("ResetToIdle", &CharacterHeadAnimator::ResetToIdle);
}

void CharacterHeadAnimator::PlayBite() { _animator->SetTrigger(_biteHash); }

void CharacterHeadAnimator::PlayDeath() { _animator->SetTrigger(_dieHash); }

void CharacterHeadAnimator::ResetToIdle() { _animator->Play(_idleStateHash, -1, 0.0f); }

void CharacterHeadAnimator::EnteredState(int stateHash) {
    // Stored before the event is raised, so a handler that reads State() or IsAttacking() sees the
    // new state.
    m_State = StateFor(stateHash);
    StateEntered.Invoke(m_State);
}

// m_State stays as it was: clearing it here would wipe the new state whenever the next entry is
// reported before this exit.
void CharacterHeadAnimator::ExitedState(int stateHash) { StateExited.Invoke(StateFor(stateHash)); }

AnimatorState CharacterHeadAnimator::StateFor(int stateHash) const {
    if (stateHash == _idleStateHash) return AnimatorState::Idle;
    if (stateHash == _attackStateHash) return AnimatorState::Attack;
    if (stateHash == _deathStateHash) return AnimatorState::Died;
    // States with other names still reach the handlers, as Unknown.
    return AnimatorState::Unknown;
}

}  // namespace Main::Control::AnimationFolder

