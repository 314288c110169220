#pragma once
// AnimatorStateReporter: a state behaviour that tells the IAnimationStateReader on its animator's object
// (found at the first report and kept) of every entry into and exit from the states it is attached to.
// An animator object without a reader is a null-reference error at each report.
//
// Content, on a state of an animator controller: "behaviours": [{"type": "AnimatorStateReporter"}]
#include "character/animation/i_animation_state_reader.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/content/reflect.h"
#include "platform/core/ref.h"

namespace Main::Control::AnimationFolder {

class AnimatorStateReporter : public platform::StateMachineBehaviour {
public:
    static void Reflect(platform::TypeBuilder<AnimatorStateReporter>&) {}

    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;

private:
    void FindReader(platform::Animator& animator);

    platform::Ref<IAnimationStateReader> _stateReader;
};

}  // namespace Main::Control::AnimationFolder
