/*
 * Multiplies a graphic's own colour by its tint channel by channel, alpha included, and fetches
 * the shared UI font on first use.
 */
#include "platform/ui/graphic.h"

#include "platform/content/type_builder.h"

namespace platform {

const std::shared_ptr<Font>& UiDrawContext::font() const {
    // The cache is mutable so that const drawing code can fill it.
    if (!m_Font) m_Font = Font::Default();
    return m_Font;
}

Color Graphic::DrawColor() const {
    return Color{color.r * m_Tint.r, color.g * m_Tint.g, color.b * m_Tint.b, color.a * m_Tint.a};
}

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace platform

