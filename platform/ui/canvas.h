#pragma once
// Canvas: the root of a UI tree drawn over the 3D scene, covering the screen. Its elements are laid out in
// canvas units of a reference screen (1080 x 1920 by default) scaled to the real screen: the scale factor
// follows the screen's width (matchWidthOrHeight 0), its height (1), or a blend between them (the geometric
// mean at 0.5), so a canvas of the reference shape scales exactly.
// Canvases draw in sortingOrder (higher on top; equal orders in the order they were enabled), each drawing
// its elements parents first, then children in sibling order, later ones over earlier ones. A canvas below
// another canvas is an ordinary element of the outer one.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <class T>
class TypeBuilder;

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas's size in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    // True when no canvas is above this one.
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& type);
};

}  // namespace platform
