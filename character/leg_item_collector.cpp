/*
 * Carries one item by making it a child of the collector, and lets it go by unparenting it.
 */
#include "character/leg_item_collector.h"

#include "platform/content/type_builder.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace Main::Control {

void LegItemCollector::Reflect(platform::TypeBuilder<LegItemCollector>& type) {
    type.Field("_item", &LegItemCollector::_item).Operation("DropItem", &LegItemCollector::DropItem);
}

void LegItemCollector::SetItem(platform::Transform& item) {
    _item = platform::Ref<platform::Transform>(&item);
    // With its own rigid body the item would be moved by physics instead of following the limb.
    if (auto body = item.GetComponent<platform::Rigidbody>()) platform::Engine::Current().Destroy(*body);
    item.SetParent(&transform(), true);
    // Needed after the reparenting, which keeps the world position.
    item.SetLocalPosition(platform::Vector3(0.0f));
}

void LegItemCollector::DropItem() {
    platform::Transform* item = _item.Get();
    if (!item) return;
    item->SetParent(nullptr, true);
    _item.Reset();
}

}  // namespace Main::Control

