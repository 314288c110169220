#pragma once
// Spike: kills the creature at the first touch of a live limb (through the creature's CharacterDestroyer, with
// the touching limb), which loses the level. It fires once; a later touch changes nothing. `_fx`, when set, is
// spawned at the touching limb as the spike fires, and `_deathSound` plays.
//
// Content: {"type": "Spike", "_fx": {"template": "SpikeDeathEffect"}, "_deathSound": {"asset": "SoundSpikeDeath"}}
#include "level_objects/leg_collision.h"
#include "platform/audio/sound.h"
#include "platform/content/prefab.h"

namespace Main::Control::Spikes {

class Spike : public LegCollision {
public:
    static void Reflect(platform::TypeBuilder<Spike>& type);

    // The spike has fired.
    bool isFalse = false;

protected:
    void OnLeg(Leg& leg) override;

private:
    platform::Prefab<platform::GameObject> _fx;
    platform::Ref<platform::Sound> _deathSound;
};

}  // namespace Main::Control::Spikes
