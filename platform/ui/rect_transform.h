#pragma once
// RectTransform: the rectangle of a UI element, placed inside its parent's rectangle (the canvas's for the
// top elements) by anchors and a pivot:
//   - anchorMin and anchorMax are fractions of the parent's rectangle (0,0 its lower-left corner, 1,1 its
//     upper-right); the element's size is the distance between them plus sizeDelta. Equal anchors give a
//     fixed size (sizeDelta); anchors (0,0) and (1,1) with sizeDelta 0 fill the parent.
//   - pivot is the point of the element (fractions of its own size) that sits at the anchors' reference point,
//     moved by anchoredPosition (canvas units). The transform's local scale (x, y) scales the element and its
//     children about the pivot.
// A scene object under a canvas without a RectTransform fills its parent. Layout groups (layout_group.h) set
// these values on the children they arrange.
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/draw_2d.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_placement.h"

namespace platform {

template <class T>
class TypeBuilder;

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in its own units: origin at the pivot, so x = -width * pivot.x.
    Rect rect() const;
    // The rectangle in canvas units and in screen pixels (y up).
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    UiPlacement Placement() const;

    // Fills the parent: anchors (0,0)-(1,1), no size difference, no offset.
    void StretchToParent();
    // Sets the size while keeping the anchors (sizeDelta adapts).
    void SetSize(Vector2 size);

    static void Reflect(TypeBuilder<RectTransform>& type);
};

// The placement of any scene object in its canvas: through the chain of parents up to the top canvas. An
// object under no canvas is placed in a canvas-like rectangle of the whole screen, in pixels.
UiPlacement PlacementOf(const GameObject& object);
// The top canvas above (or on) an object, or gone.
Ref<Canvas> TopCanvasOf(const GameObject& object);

}  // namespace platform
