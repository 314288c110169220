#pragma once
// UiPlacement: where a UI element sits. Every element has its own rectangle in local units (origin at its
// pivot) and a mapping from local units to canvas units: scale first, then offset. Canvas units are the
// reference screen's (1080 x 1920 for a screen of that shape); pixels are canvas units times the canvas's
// scale factor. Rotation of UI elements is not supported (their transforms' rotations are ignored).
#include "platform/core/math.h"
#include "platform/render/draw_2d.h"

namespace platform {

class RectTransform;

struct UiPlacement {
    Rect local;                 // the element's rectangle in its own units
    Vector2 scale{1.0f, 1.0f};  // local units to canvas units
    Vector2 offset{0.0f, 0.0f};

    Vector2 ToCanvas(Vector2 point) const { return offset + scale * point; }
    // The element's rectangle in canvas units.
    Rect CanvasRect() const;

    // The placement of a child inside this element: `rect` places it by anchors and pivot (none: it fills
    // this element), `scale` is its transform's local scale.
    UiPlacement Child(const RectTransform* rect, Vector2 scale) const;
};

// A rectangle given in canvas units, in pixels.
inline Rect ToPixels(const Rect& canvasRect, float scaleFactor) {
    return Rect{canvasRect.x * scaleFactor, canvasRect.y * scaleFactor, canvasRect.width * scaleFactor,
                canvasRect.height * scaleFactor};
}

}  // namespace platform
