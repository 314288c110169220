/*
 * Runs the death sequence from a single entry point behind a one-way flag, which nothing here
 * raises again. The loss is reported last, once the limbs have been handled.
 */
#include "character/character_destroyer.h"

#include "character/leg_destroyer.h"
#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "platform/content/type_builder.h"

namespace Main::Control {

void CharacterDestroyer::Reflect(platform::TypeBuilder<CharacterDestroyer>& type) {
    type.Field("_root", &CharacterDestroyer::_root).Field("_timeDestroy", &CharacterDestroyer::_timeDestroy);
}

void CharacterDestroyer::DestroyCharacter(const platform::Ref<Leg>& collisionLeg) {
    if (!m_IsLive) return;
    // Cleared before the other steps, so a call that comes back in during the sequence returns at
    // once.
    m_IsLive = false;

    if (auto animation = _root->CharacterAnimationRoot()) animation->PlayDeath();

    // Only the direct children: the parts, each a direct child of the creature, stop meeting the level.
    for (platform::Transform* child : transform().children()) child->gameObject().SetLayer(DeadLayer);

    for (const platform::Ref<Leg>& leg : _root->Legs()) {
        if (!leg) continue;
        // With four limbs and the second passed in, only the second gets true; when collisionLeg
        // is gone, all get false. A limb without a LegDestroyer is skipped.
        if (auto legDestroyer = leg->GetComponent<LegDestroyer>())
            legDestroyer->DestroyLeg(_timeDestroy, leg == collisionLeg && !collisionLeg.IsGone());
    }

    Engine::DI::DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed();
}

}  // namespace Main::Control

