/*
 * Measures and draws a label. PreferredSize works in canvas units with the plain fontSize, while
 * Draw gets its rectangle in pixels and so has to scale the font itself.
 */
#include "platform/ui/text.h"

#include "platform/content/type_builder.h"
#include "platform/ui/ui_enum_names.h"

namespace platform {

Vector2 Text::PreferredSize(float wrapWidth) const {
    // With wrap off, the caller's wrapWidth is ignored.
    return Draw2D::MeasureText(m_Text, fontSize, wrap ? wrapWidth : 0.0f, nullptr, lineSpacing);
}

void Text::Draw(const Rect& pixels, const UiDrawContext& context) const {
    if (m_Text.empty()) return;
    TextStyle style;
    // A fontSize of 36 at a scale factor of 0.5 is drawn at 18 pixels.
    style.fontSize = fontSize * context.scaleFactor();
    style.color = DrawColor();
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.font = context.font();
    Draw2D::Text(pixels, m_Text, style);
}

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::m_Text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

}  // namespace platform

