#pragma once
// Graphic: a UI element that draws (images, text labels) and that the UI ray caster can find under a screen
// point. raycastTarget false makes it invisible to the ray caster (pointer presses go through it); a
// disabled graphic neither draws nor is found.
#include <memory>

#include "platform/core/math.h"
#include "platform/render/draw_2d.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_placement.h"

namespace platform {

template <class T>
class TypeBuilder;

// What drawing one canvas shares: its scale factor and the UI font (looked up once per canvas, when a label
// first needs it).
class UiDrawContext {
public:
    explicit UiDrawContext(float scaleFactor) : m_ScaleFactor(scaleFactor) {}
    float scaleFactor() const { return m_ScaleFactor; }
    const std::shared_ptr<Font>& font() const;

private:
    float m_ScaleFactor;
    mutable std::shared_ptr<Font> m_Font;
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // A colour multiplied into `color` when drawing (a button's pressed or disabled look); white by default.
    const Color& tint() const { return m_Tint; }
    void SetTint(const Color& tint) { m_Tint = tint; }
    Color DrawColor() const;

    // Records the element's drawing (Draw2D), `pixels` being its rectangle on the screen.
    virtual void Draw(const Rect& pixels, const UiDrawContext& context) const = 0;

    static void Reflect(TypeBuilder<Graphic>& type);

private:
    Color m_Tint{1, 1, 1, 1};
};

}  // namespace platform
