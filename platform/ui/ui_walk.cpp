/*
 * Sorts components into the few kinds the UI walks care about and remembers the answer per dynamic
 * type, so the casts run only when a type is first met.
 */
#include "platform/ui/ui_walk.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace platform::ui_detail {

UiPart PartOf(const Component& component) {
    // A handful of component types exist; a short list searched by type identity beats hashing names.
    static std::vector<std::pair<const std::type_info*, UiPart>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [entry, part] : known)
        if (entry == type) return part;
    UiPart part = UiPart::Other;
    // The casts accept subclasses, so a Text counts as Graphic. The first match wins, and anything
    // else is remembered as Other, which spares it the casts next time.
    if (dynamic_cast<const RectTransform*>(&component))
        part = UiPart::Rect;
    else if (dynamic_cast<const Graphic*>(&component))
        part = UiPart::Graphic;
    else if (dynamic_cast<const LayoutGroup*>(&component))
        part = UiPart::Layout;
    else if (dynamic_cast<const Canvas*>(&component))
        part = UiPart::Canvas;
    known.emplace_back(type, part);
    return part;
}

}  // namespace platform::ui_detail
