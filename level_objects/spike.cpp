/*
 * Answers a limb contact with the effect, the sound and then the creature's destruction, in that
 * order and only once, with isFalse as the latch.
 */
#include "level_objects/spike.h"

#include "character/character_destroyer.h"
#include "platform/audio/audio.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"

namespace Main::Control::Spikes {

void Spike::Reflect(platform::TypeBuilder<Spike>& type) { 
    type.Base<LegCollision>().Field("_fx", &Spike::_fx).Field("_deathSound", &Spike::_deathSound);
}

void Spike::OnLeg(Leg& leg) {
    if (isFalse) return;
    // Set before the calls below, so a contact arriving while they run already finds the spike
    // spent.
    isFalse = true;
    if (_fx) platform::Instantiate(*_fx.Source(), leg.Position(), platform::Quaternion(1, 0, 0, 0));
    platform::Audio::Play(_deathSound);
    leg.gameObject().GetComponentInParent<CharacterDestroyer>()->DestroyCharacter(platform::Ref<Leg>(&leg));
}

}  // namespace Main::Control::Spikes
