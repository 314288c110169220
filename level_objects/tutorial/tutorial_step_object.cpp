/*
 * Alternates between waiting for a touch and gliding to a new spot, with the collider's enabled
 * state telling the two apart. OnLeg closes the collider and raises Passeded; a listener is
 * expected to answer with ChangePosition, whose finished tween opens it again.
 */
#include "level_objects/tutorial/tutorial_step_object.h"

#include "platform/content/type_builder.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace Main::Control::Tutorial {
namespace {

// Seconds of a glide from one step to the next.
constexpr float kGlideSeconds = 1.0f;

}  // namespace

void TutorialStepObject::Reflect(platform::TypeBuilder<TutorialStepObject>& type) {
    type.Base<LegCollision>()
        .Field("_timeScale", &TutorialStepObject::_timeScale)
        .Field("_minScale", &TutorialStepObject::_minScale)
        .Field("_target", &TutorialStepObject::_target)
        .Operation("ChangePosition", &TutorialStepObject::ChangePosition);
}

void TutorialStepObject::Awake() {
    _collider = GetComponent<platform::Collider>();
    StartAnimation();
}

void TutorialStepObject::StartAnimation() {
    platform::Transform* pulse = _target.Get();
    if (!pulse) return;
    // The tween reverses on every loop: at 0.5 seconds a leg, one shrink and regrowth takes a
    // second.
    platform::Tween::Scale(*pulse, platform::Vector3(_minScale), _timeScale).SetLoops(-1, platform::LoopType::Yoyo);
}

void TutorialStepObject::OnLeg(Leg&) {
    if (_collider && !_collider->Enabled()) return;
    // Closed before the event is raised, so a touch arriving while listeners run is ignored.
    if (_collider) _collider->SetEnabled(false);
    Passeded.Invoke();
}

void TutorialStepObject::ChangePosition(platform::Vector3 position) {
    platform::Tween::Move(transform(), position, kGlideSeconds).OnComplete(*this, [this] {
        if (_collider) _collider->SetEnabled(true);
    });
}

}  // namespace Main::Control::Tutorial
