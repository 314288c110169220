#pragma once
// LayoutRebuilder: runs the layout groups of a UI tree now, parents before children, instead of waiting for
// the frame's layout pass (see layout_group.h).
namespace platform {

class GameObject;
class RectTransform;
class Canvas;

class LayoutRebuilder {
public:
    // Lays out the tree below (and including) `layoutRoot`.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Lays out a whole canvas.
    static void LayoutCanvas(Canvas& canvas);
};

}  // namespace platform
