#pragma once
// CharacterDestroyer: one per creature. Knows whether the creature is alive and runs its death sequence once:
// death animation, the creature's direct children moved to the dead layer (16), every limb taken apart by its
// LegDestroyer (the limb that touched the hazard held where it is), then the loss reported through the
// container's IMakeFailed. Level objects read IsLive before they react to a limb.
#include "character/character_root.h"
#include "character/leg.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CharacterDestroyer : public platform::Component {
public:
    // Where a dead creature's objects go: they stop touching the play objects.
    static constexpr int DeadLayer = 16;

    static void Reflect(platform::TypeBuilder<CharacterDestroyer>& type);

    // The death sequence; `collisionLeg` is the limb that touched the hazard (may be gone). A second call does
    // nothing. When no IMakeFailed is registered the creature still comes apart, then a null-reference error
    // reports the missing game manager.
    void DestroyCharacter(const platform::Ref<Leg>& collisionLeg);

    bool IsLive() const { return m_IsLive; }
    float TimeDestroy() const { return _timeDestroy; }

private:
    platform::Ref<CharacterRoot> _root;
    float _timeDestroy = 1;
    bool m_IsLive = true;
};

}  // namespace Main::Control
