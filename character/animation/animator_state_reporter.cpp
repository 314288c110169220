/*
 * Forwards state entries and exits as short name hashes, with both callbacks sharing one cached
 * receiver.
 */
#include "character/animation/animator_state_reporter.h"

#include "platform/animation/animator.h"

namespace Main::Control::AnimationFolder {

void AnimatorStateReporter::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                                         int) {
    FindReader(animator);
    _stateReader->EnteredState(state.shortNameHash);
}

void AnimatorStateReporter::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state, int) {
    FindReader(animator);
    _stateReader->ExitedState(state.shortNameHash);
}

void AnimatorStateReporter::FindReader(platform::Animator& animator) {
    // Tests for a gone reference, not for a first call, so a reader destroyed later is looked up
    // afresh at the next report.
    if (_stateReader.IsGone()) _stateReader = animator.GetComponent<IAnimationStateReader>();
}

}  // namespace Main::Control::AnimationFolder

