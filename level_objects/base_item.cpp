/*
 * Takes an item from a limb's touch to its effect. OnLeg hands it to the limb's collector and
 * starts a routine that measures the distance to the creature until it is in reach, then calls
 * OnDestroyEnd, which derived items fill in.
 */
#include "level_objects/base_item.h"

#include "character/character_mover.h"
#include "platform/content/template.h"
#include "platform/content/type_builder.h"
#include "platform/physics/collider.h"

void BaseItem::Reflect(platform::TypeBuilder<BaseItem>& type) {
    type.Base<LegCollision>()
        .Field("_disableColliderWhenCollect", &BaseItem::_disableColliderWhenCollect)
        .Field("_distance", &BaseItem::_distance)
        .Field("FX", &BaseItem::FX);
}

void BaseItem::OnLeg(Main::Control::Leg& leg) {
    auto collector = leg.GetComponent<Main::Control::LegItemCollector>();
    if (!collector) return;

    // Set before the routine starts, since the routine finds the creature through it.
    LegItemCollector = collector;
    collector->SetItem(transform());

    if (_disableColliderWhenCollect)
        for (const auto& collider : gameObject().GetComponentsInChildren<platform::Collider>(true))
            collider->SetEnabled(false);

    // One distance check at a time: a limb taking the item over replaces the earlier limb's check.
    if (m_WaitRoutine != 0) StopRoutine(m_WaitRoutine);
    m_WaitRoutine = StartRoutine(WaiteToDestroy(platform::Ref<Main::Control::Leg>(&leg)));
}

platform::Routine BaseItem::WaiteToDestroy(platform::Ref<Main::Control::Leg> leg) {
    const auto mover = LegItemCollector->gameObject().GetComponentInParent<Main::Control::CharacterMover>();
    if (!mover) co_return;  // a collector outside a creature: nothing to reach
    while (true) {
        // Tested again after each pause, as the creature or the limb may be gone by then.
        if (!mover || !leg) co_return;
        const platform::Vector3 offset = transform().position() - mover->Position();
        // Compares squares: an offset of (0, 1, 1) gives 2, within 4, while (0, 0, 3) gives 9 and
        // waits on.
        if (glm::dot(offset, offset) <= _distance) {
            // Cleared first, so a touch during the effect does not try to stop this finishing
            // routine.
            m_WaitRoutine = 0;
            OnDestroyEnd(*leg);
            co_return;
        }
        co_await platform::WaitForSeconds{Seconds};
    }
}
