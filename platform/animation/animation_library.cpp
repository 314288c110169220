/*
 * Registers the animation types with the content system under the names given here, which often
 * differ from the C++ ones: TransformCurve is "AnimationCurve" and ControllerState is
 * "AnimatorState". Renaming a class therefore leaves its registered name alone, while editing a
 * string changes it.
 */
#include "platform/animation/animation_library.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/content/registration.h"

namespace platform {

void RegisterAnimationLibrary(Registration& registration) {
    registration.Type<Keyframe>("AnimationKeyframe");
    registration.Type<TransformCurve>("AnimationCurve");
    registration.Type<AnimationClip>("AnimationClip");
    registration.Type<Animator>("Animator");
    registration.Type<ControllerParameter>("AnimatorParameter");
    registration.Type<TransitionCondition>("AnimatorCondition");
    registration.Type<ControllerTransition>("AnimatorTransition");
    registration.Type<ControllerState>("AnimatorState");
    registration.Type<ControllerLayer>("AnimatorLayer");
    registration.Type<AnimatorController>("AnimatorController");
}

}  // namespace platform
