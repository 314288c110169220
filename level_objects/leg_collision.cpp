/*
 * Brings trigger and collision callbacks onto one path: Coll finds the limb for the touched
 * object, CheckCanCollision decides whether it may act, and OnLeg is left for derived classes to
 * override.
 */
#include "level_objects/leg_collision.h"

#include "character/character_destroyer.h"
#include "character/character_root.h"
#include "platform/content/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

void LegCollision::Reflect(platform::TypeBuilder<LegCollision>& type) {
    type.Field("_interactiveAfterDeath", &LegCollision::_interactiveAfterDeath);
}

void LegCollision::OnTriggerEnter(platform::Collider& other) { Coll(other.transform()); }

void LegCollision::OnCollisionEnter(const platform::Collision& collision) {
    if (platform::Transform* other = collision.transform.Get()) Coll(*other);
}

void LegCollision::OnLeg(Main::Control::Leg&) {}

// Only the touched object itself is searched, not its parents; with neither a limb nor a character
// root on it, the contact is dropped.
void LegCollision::Coll(platform::Transform& targetTransform) {
    platform::GameObject& target = targetTransform.gameObject();
    if (auto leg = target.GetComponent<Main::Control::Leg>()) {
        CheckCanCollision(*leg);
        return;
    }
    if (auto root = target.GetComponent<Main::Control::CharacterRoot>()) {
        // The body touched: it counts as the left hand.
        if (auto hand = root->Legs().GetLeg(Main::Control::Legs::LegType::LeftHand)) CheckCanCollision(*hand);
    }
}

void LegCollision::CheckCanCollision(Main::Control::Leg& leg) {
    auto destroyer = leg.gameObject().GetComponentInParent<Main::Control::CharacterDestroyer>();
    // A limb for which no destroyer is found counts as not live, so it gets through only with
    // _interactiveAfterDeath.
    const bool live = destroyer && destroyer->IsLive();
    if (live || _interactiveAfterDeath) OnLeg(leg);
}
