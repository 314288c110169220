/*
 * Runs the layout groups of a UI subtree at once, walking down from a starting placement. WalkUi
 * computes a child's placement after its parent's visit, so a nested group is arranged in the
 * rectangle its parent has just given it.
 */
#include "platform/ui/layout_rebuilder.h"

#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_walk.h"

namespace platform {
namespace {

void LayoutTree(GameObject& root, const UiPlacement& placement) {
    auto arrange = [](GameObject& object, const UiPlacement& at) {
        ui_detail::ForEachEnabled<LayoutGroup, ui_detail::UiPart::Layout>(
            object, [&](LayoutGroup& group) { group.Arrange(at.local); });
        return true;
    };
    ui_detail::WalkUi(root, placement, arrange);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    GameObject& root = layoutRoot.gameObject();
    if (!root.activeInHierarchy()) return;
    // Groups above this root are not run; their stored results are taken as they stand.
    LayoutTree(root, PlacementOf(root));
}

void LayoutRebuilder::LayoutCanvas(Canvas& canvas) {
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    LayoutTree(root, canvas.isRootCanvas() ? ui_detail::RootCanvasPlacement(canvas) : PlacementOf(root));
}

}  // namespace platform
