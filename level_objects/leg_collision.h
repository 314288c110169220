#pragma once
// LegCollision: the base of every level object that reacts to the creature's limbs. A trigger entering the
// object, or a physical collision with it beginning, becomes one call OnLeg(leg) with the limb that touched:
// the limb itself, or the left hand when the body touched. It calls only while the creature is alive, unless
// `_interactiveAfterDeath` is set. Which objects can touch at all is set by the physics layers, not here.
#include "character/leg.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

class LegCollision : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<LegCollision>& type);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnCollisionEnter(const platform::Collision& collision) override;

protected:
    // The limb that touched this object (does nothing in the base).
    virtual void OnLeg(Main::Control::Leg& leg);

    bool _interactiveAfterDeath = false;

private:
    void Coll(platform::Transform& targetTransform);
    void CheckCanCollision(Main::Control::Leg& leg);
};
