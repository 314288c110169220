#pragma once
// LegDestroyer: takes one limb apart when the creature dies, over a timed routine (T = the time given):
//   - the limb that touched the hazard is held where it is (kinematic) and marked dead; the others die at once
//     and drop on their ropes;
//   - at 0.8 T the rope lets go of the limb;
//   - the held limb waits 0.2 T more and is freed (alive, not held);
//   - then the limb may spin and is flung by an explosion impulse centred within 2 units of it.
// So the touching limb is flung at T, the others at 0.8 T.
#include <vector>

#include "character/leg.h"
#include "platform/content/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope_attachment.h"
#include "platform/scene/component.h"

namespace Main::Control {

class LegDestroyer : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<LegDestroyer>& type);

    void Awake() override;
    void DestroyLeg(float timeDestroy, bool needFreeze);

private:
    platform::Routine DestroyRoutine(float timeDestroy, bool needFreeze);

    platform::Ref<platform::RopeAttachment> _ropeAttachment;
    std::vector<platform::Ref<platform::Collider>> _colliders;
    platform::Ref<platform::Rigidbody> _rigidbody;
    platform::Ref<Leg> _leg;
    float _radius = 2;
    float _force = 30;
};

}  // namespace Main::Control
