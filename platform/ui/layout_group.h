#pragma once
// LayoutGroup: a UI element that places its children's rectangles itself (rows, columns, grids). It arranges
// its active children that have a RectTransform, in sibling order, inside its own rectangle less `padding`,
// aligning the arranged block by childAlignment. Inactive children take no space.
// Layout runs once a frame before the UI takes pointer input and again before it draws, parents before
// children (so nested groups see their final size), and at once through LayoutRebuilder (layout_rebuilder.h)
// for code that adds children and needs their places in the same frame.
#include <vector>

#include "platform/render/draw_2d.h"
#include "platform/scene/component.h"

namespace platform {

template <class T>
class TypeBuilder;
class RectTransform;

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
    static void Reflect(TypeBuilder<RectOffset>& type);
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside `local`, this element's own rectangle (its RectTransform's rect()).
    void Arrange(const Rect& local);

    // The children it arranges: active, with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

    static void Reflect(TypeBuilder<LayoutGroup>& type);

protected:
    // `inner` is `local` less the padding; each child gets a rectangle in this element's local units.
    virtual void ArrangeChildren(const Rect& inner, const Rect& local, const std::vector<RectTransform*>& children) = 0;
    // Puts a child's rectangle exactly at `slot` (local units of this element), keeping its pivot.
    static void Place(RectTransform& child, const Rect& slot, const Rect& local);
    // The child's size as its own anchors and sizeDelta give it inside `local`.
    static Vector2 CurrentSize(const RectTransform& child, const Rect& local);
    // 0 at the left (bottom), 0.5 in the middle, 1 at the right (top).
    static float AlignmentX(TextAnchor alignment);
    static float AlignmentY(TextAnchor alignment);
};

}  // namespace platform
