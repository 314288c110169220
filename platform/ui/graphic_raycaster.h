#pragma once
// GraphicRaycaster: the UI ray caster. Put on a canvas, it lists the UI elements of that canvas under a screen
// point, front-most first (the reverse of the drawing order): every enabled graphic on an active object whose
// rectangle contains the point and whose raycastTarget is set. Pointer presses reach the buttons of canvases
// that have one. It reads the rectangles as they are now (layout groups as of their last layout).
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {

template <class T>
class TypeBuilder;
class Canvas;
class Graphic;
class GameObject;

struct UiRaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int depth = 0;         // drawing position in the canvas: higher draws later, on top
    int sortingOrder = 0;  // the canvas's
};

class GraphicRaycaster : public Component {
public:
    // The elements under `screenPoint` (pixels, y up), front-most first; empty when none.
    std::vector<UiRaycastResult> Raycast(Vector2 screenPoint) const;
    // Same, appending to `results` (no allocation once it has grown).
    void Raycast(Vector2 screenPoint, std::vector<UiRaycastResult>& results) const;

    // The canvas it casts into: the one on its object, else the nearest above; gone when none.
    Ref<Canvas> canvas() const;
    int sortingOrder() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<GraphicRaycaster>& type);
};

}  // namespace platform
