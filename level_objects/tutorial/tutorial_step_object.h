#pragma once
// TutorialStepObject: the tutorial's marker, a pulsing spot that a limb has to touch. It pulses for ever
// (its `_target` between the authored scale and `_minScale`, `_timeScale` seconds each way). A touch by a live
// limb switches its collider off and raises Passeded; ChangePosition glides it to the next spot in one second
// and switches the collider on when it arrives. Touches while the collider is off are ignored, also those of
// other limbs handed out in the same physics step as the first.
//
// Content: {"type": "TutorialStepObject", "_target": {"id": "pulse"}, "_timeScale": 0.5, "_minScale": 0.3}
// with a trigger collider on the same object.
#include "character/action_event.h"
#include "character/leg.h"
#include "level_objects/leg_collision.h"
#include "platform/content/reflect.h"
#include "platform/physics/collider.h"

namespace Main::Control::Tutorial {

class TutorialStepObject : public LegCollision {
public:
    static void Reflect(platform::TypeBuilder<TutorialStepObject>& type);

    // Glides to `position` over one second; the collider comes back on at the end (it is left as it is meanwhile).
    void ChangePosition(platform::Vector3 position);

    void Awake() override;

    // Raised when a live limb touches the marker.
    ActionEvent<> Passeded;

protected:
    void OnLeg(Leg& leg) override;

private:
    void StartAnimation();

    platform::Ref<platform::Collider> _collider;
    float _timeScale = 0.5f;
    float _minScale = 0.3f;
    platform::Ref<platform::Transform> _target;
};

}  // namespace Main::Control::Tutorial
