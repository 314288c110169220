/*
 * Finds the graphics under a screen point by walking the canvas's tree, testing each rectangle in
 * canvas units and then reversing the hits. The raycaster is registered with the UI system while
 * enabled, and a cast finds nothing when its canvas is absent or inactive.
 */
#include "platform/ui/graphic_raycaster.h"

#include <algorithm>

#include "platform/content/type_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_walk.h"

namespace platform {

Ref<Canvas> GraphicRaycaster::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

int GraphicRaycaster::sortingOrder() const {
    const Ref<Canvas> own = canvas();
    return own ? own->sortingOrder : 0;
}

std::vector<UiRaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    std::vector<UiRaycastResult> results;
    Raycast(screenPoint, results);
    return results;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<UiRaycastResult>& results) const {
    Canvas* own = canvas().Get();
    if (!own || !own->IsActiveAndEnabled()) return;
    GameObject& root = own->gameObject();
    // The scale comes from the top canvas, since a nested canvas is laid out as an element in the
    // outer one's units; for the same reason its placement below is an ordinary element's.
    const Ref<Canvas> top = TopCanvasOf(root);
    const float scale = top ? top->scaleFactor() : 1.0f;
    const Vector2 point = screenPoint / scale;  // canvas units
    const UiPlacement rootPlacement = own->isRootCanvas() ? ui_detail::RootCanvasPlacement(*own) : PlacementOf(root);
    // The caller's vector may already hold hits from other raycasters; remembering its length
    // limits the reversal to what this call appends.
    const std::size_t first = results.size();
    const int sorting = own->sortingOrder;
    int depth = 0;
    auto hit = [&](GameObject& object, const UiPlacement& placement) {
        ui_detail::ForEachEnabled<Graphic, ui_detail::UiPart::Graphic>(object, [&](Graphic& graphic) {
            // Counted before the hit test, so depth stays the drawing position: with three
            // graphics of which the second is missed, the results carry depths 2 and 0.
            const int at = depth++;
            if (graphic.raycastTarget && placement.CanvasRect().Contains(point))
                results.push_back(UiRaycastResult{Ref<GameObject>(&object), Ref<Graphic>(&graphic), at, sorting});
        });
        return true;
    };
    ui_detail::WalkUi(root, rootPlacement, hit);
    // Drawn last is in front.
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

void GraphicRaycaster::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->AddRaycaster(*this);
}

void GraphicRaycaster::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveRaycaster(*this);
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>&) {}

}  // namespace platform

