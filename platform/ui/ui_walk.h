#pragma once
// Internal to the UI: walking a UI tree in drawing order with each object's placement, and telling the UI's
// component kinds apart quickly.
#include <cstdint>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui_detail {

// What a component is to the UI's walks.
enum class UiPart : std::uint8_t { Other, Rect, Graphic, Layout, Canvas };

// The component's part, worked out once per dynamic type: the walks run several times a frame over every
// element, and a dynamic_cast across shared libraries compares type names.
UiPart PartOf(const Component& component);

// The first component of the part's type on the object, enabled or not, or null.
template <class T, UiPart part>
T* FirstOn(const GameObject& object) {
    for (const auto& component : object.Components())
        if (PartOf(*component) == part && !component->IsDestroying()) return static_cast<T*>(component.get());
    return nullptr;
}
inline RectTransform* RectOf(const GameObject& object) { return FirstOn<RectTransform, UiPart::Rect>(object); }
inline Canvas* CanvasOf(const GameObject& object) { return FirstOn<Canvas, UiPart::Canvas>(object); }

// Calls `use(T&)` for every enabled component of the part's type on the object, in order.
template <class T, UiPart part, class Use>
void ForEachEnabled(const GameObject& object, Use&& use) {
    for (const auto& component : object.Components())
        if (PartOf(*component) == part && !component->IsDestroying() && component->Enabled())
            use(static_cast<T&>(*component));
}

// Visits `root` and every active object below it, depth first, parents before children and siblings in
// order (the drawing order), with each object's placement. `visit(GameObject&, const UiPlacement&)` returns
// false to skip the object's children; a child's placement is computed after its parent's visit (so a layout
// group that moves its children in the visit is seen at once).
template <class Visit>
void WalkUi(GameObject& root, const UiPlacement& rootPlacement, Visit& visit) {
    if (!visit(root, rootPlacement)) return;
    for (Transform* child : root.transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.IsDestroying()) continue;
        const Vector3& scale = child->localScale();
        const UiPlacement placement = rootPlacement.Child(RectOf(object), Vector2(scale.x, scale.y));
        WalkUi(object, placement, visit);
    }
}

// The placement of a canvas's own object when it is the top canvas.
UiPlacement RootCanvasPlacement(const Canvas& canvas);

}  // namespace platform::ui_detail
