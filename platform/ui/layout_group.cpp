/*
 * Turns a layout element's rectangle into positions for its children. Arrange takes off the
 * padding, gathers the children that take part and hands both to the subclass's ArrangeChildren,
 * for which the static helpers measure, align and place a child. The outcome is written into the
 * children's own anchors, sizeDelta and anchoredPosition, so the ordinary placement code finds
 * them there afterwards.
 */
#include "platform/ui/layout_group.h"

#include "platform/content/type_builder.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_enum_names.h"
#include "platform/ui/ui_walk.h"

namespace platform {

void RectOffset::Reflect(TypeBuilder<RectOffset>& type) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Arrange(const Rect& local) {
    // y grows upwards, so the bottom padding moves the origin. A local of {-50, -50, 100, 100}
    // with left 10, right 20, top 5 and bottom 15 gives {-40, -35, 70, 80}. Nothing is clamped:
    // padding wider than the element gives a negative width.
    const Rect inner{local.x + padding.left, local.y + padding.bottom, local.width - padding.left - padding.right,
                     local.height - padding.bottom - padding.top};
    const std::vector<RectTransform*> children = LayoutChildren();
    if (!children.empty()) ArrangeChildren(inner, local, children);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.IsDestroying()) continue;
        if (RectTransform* rect = ui_detail::RectOf(object)) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::Place(RectTransform& child, const Rect& slot, const Rect& local) {
    const Vector2 size(slot.width, slot.height);
    child.anchorMin = Vector2(0.0f);
    child.anchorMax = Vector2(0.0f);
    child.sizeDelta = size;
    // With both anchors at zero, positions count from the parent's lower-left corner, hence the
    // subtraction of local's origin. On x, a slot at -40 of width 20 with pivot 0.5 in a local
    // starting at -50 gives -40 + 10 + 50 = 20.
    child.anchoredPosition = Vector2(slot.x, slot.y) + size * child.pivot - Vector2(local.x, local.y);
}

Vector2 LayoutGroup::CurrentSize(const RectTransform& child, const Rect& local) {
    // Same size formula as UiPlacement::Child. After Place the anchors coincide, so this returns
    // the slot size last given.
    return Vector2(local.width, local.height) * (child.anchorMax - child.anchorMin) + child.sizeDelta;
}

float LayoutGroup::AlignmentX(TextAnchor alignment) {
    switch (alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return 0.0f;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        default: return 1.0f;
    }
}

float LayoutGroup::AlignmentY(TextAnchor alignment) {
    switch (alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return 1.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        default: return 0.0f;
    }
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace platform

