#pragma once
// LegItemCollector: on a limb that can carry items. It holds at most one item: the item stops being simulated
// (its rigid body is removed) and sits exactly at the collector until dropped. Taking a new item replaces the
// reference to the old one without dropping it.
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class LegItemCollector : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<LegItemCollector>& type);

    void SetItem(platform::Transform& item);
    // Detaches the carried item (it keeps its world position and becomes a top-level object); nothing without one.
    void DropItem();

    // The item carried now, or gone.
    const platform::Ref<platform::Transform>& Item() const { return _item; }

private:
    platform::Ref<platform::Transform> _item;
};

}  // namespace Main::Control
