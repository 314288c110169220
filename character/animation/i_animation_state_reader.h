#pragma once
// IAnimationStateReader: what an animator's state reporter tells (AnimatorStateReporter finds it on the
// animator's own object).
#include "character/animation/animator_state.h"

namespace Main::Control::AnimationFolder {

class IAnimationStateReader {
public:
    virtual ~IAnimationStateReader() = default;
    // Short name hashes of the state entered or left (platform::Animator::StringToHash of its name).
    virtual void EnteredState(int stateHash) = 0;
    virtual void ExitedState(int stateHash) = 0;
    virtual AnimatorState State() const = 0;
};

}  // namespace Main::Control::AnimationFolder
