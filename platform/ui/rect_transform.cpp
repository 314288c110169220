/*
 * Computes where UI elements sit. PlacementOf collects an object's parents, starts from the
 * outermost canvas (or the screen) and applies UiPlacement::Child once per level down to the
 * object; the RectTransform queries are all built on it. Nothing is cached, so each query walks
 * the whole chain again and reflects the current anchors, scales and canvas size.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/content/type_builder.h"
#include "platform/core/screen.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_walk.h"

namespace platform {

Rect UiPlacement::CanvasRect() const {
    const Vector2 a = ToCanvas(Vector2(local.x, local.y));
    const Vector2 b = ToCanvas(Vector2(local.xMax(), local.yMax()));
    // A negative scale swaps the corners, so they are sorted again. Local x from -50 to 50 with
    // scale -1 and offset 100 maps to 150 and 50, giving x 50 and width 100.
    const Vector2 low = glm::min(a, b);
    const Vector2 high = glm::max(a, b);
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

UiPlacement UiPlacement::Child(const RectTransform* rect, Vector2 childScale) const {
    const Vector2 parentMin(local.x, local.y);
    const Vector2 parentSize(local.width, local.height);
    // These defaults serve an object without a RectTransform: it fills the parent and scales about
    // its centre.
    Vector2 size = parentSize;
    Vector2 pivot(0.5f, 0.5f);
    Vector2 pivotInParent = parentMin + parentSize * 0.5f;
    if (rect) {
        const Vector2 boxMin = parentMin + parentSize * rect->anchorMin;
        const Vector2 boxSize = parentSize * (rect->anchorMax - rect->anchorMin);
        size = boxSize + rect->sizeDelta;
        pivot = rect->pivot;
        // On x, a parent from -50 to 50, anchors 0 and 1, pivot 0.5, sizeDelta -20 and
        // anchoredPosition 10 give a size of 80 and a pivot at -50 + 50 + 10 = 10.
        pivotInParent = boxMin + boxSize * pivot + rect->anchoredPosition;
    }
    UiPlacement child;
    child.local = Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    child.scale = scale * childScale;
    // Only the parent's scale applies to the pivot's position; the child's own scale must stay
    // out, or scaling an element would also move it.
    child.offset = offset + scale * pivotInParent;
    return child;
}

namespace {

// The object's chain of parents, the object first.
std::vector<const GameObject*> ChainOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* at = &object.transform(); at; at = at->parent()) chain.push_back(&at->gameObject());
    return chain;
}

// Index in the chain of the top canvas, or -1.
int TopCanvasIndex(const std::vector<const GameObject*>& chain) {
    int top = -1;
    // The search does not stop at the first hit, so a canvas nested in another yields to the
    // outermost one.
    for (int i = 0; i < static_cast<int>(chain.size()); ++i)
        if (ui_detail::CanvasOf(*chain[static_cast<std::size_t>(i)])) top = i;
    return top;
}

}  // namespace

namespace ui_detail {
UiPlacement RootCanvasPlacement(const Canvas& canvas) {
    const Vector2 size = canvas.size();
    UiPlacement placement;
    placement.local = Rect{0, 0, size.x, size.y};
    return placement;
}
}  // namespace ui_detail

UiPlacement PlacementOf(const GameObject& object) {
    const auto chain = ChainOf(object);
    int index = TopCanvasIndex(chain);
    UiPlacement placement;
    if (index >= 0) {
        placement = ui_detail::RootCanvasPlacement(*ui_detail::CanvasOf(*chain[static_cast<std::size_t>(index)]));
    } else {
        // Under no canvas: the whole screen in pixels stands in for one.
        UiPlacement screen;
        screen.local = Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        // One past the end, so the loop below also places the outermost object. Under a canvas the
        // loop starts just below it, since the canvas's own placement is the starting value.
        index = static_cast<int>(chain.size());
        placement = screen;
    }
    for (int i = index - 1; i >= 0; --i) {
        const GameObject& at = *chain[static_cast<std::size_t>(i)];
        const Vector3& scale = at.transform().localScale();
        placement = placement.Child(ui_detail::RectOf(at), Vector2(scale.x, scale.y));
    }
    return placement;
}

Ref<Canvas> TopCanvasOf(const GameObject& object) {
    const auto chain = ChainOf(object);
    const int index = TopCanvasIndex(chain);
    if (index < 0) return {};
    return Ref<Canvas>(ui_detail::CanvasOf(*chain[static_cast<std::size_t>(index)]));
}

Rect RectTransform::rect() const { return Placement().local; }
Rect RectTransform::CanvasRect() const { return Placement().CanvasRect(); }
UiPlacement RectTransform::Placement() const { return PlacementOf(gameObject()); }

Rect RectTransform::ScreenRect() const {
    const Ref<Canvas> top = TopCanvasOf(gameObject());
    // Without a canvas the placement is already in pixels, hence the factor of 1.
    return ToPixels(CanvasRect(), top ? top->scaleFactor() : 1.0f);
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    anchoredPosition = Vector2(0.0f);
    sizeDelta = Vector2(0.0f);
}

void RectTransform::SetSize(Vector2 size) {
    const Rect now = rect();
    // Adding the difference works for any anchors. An element stretched to a width of 200 with
    // sizeDelta 0 gets -50 when set to 150.
    sizeDelta += size - Vector2(now.width, now.height);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace platform

