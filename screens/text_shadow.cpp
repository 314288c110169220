/*
 * Repeats another label's text in the shadow's own colour at a shifted place. Draw reads text,
 * size, alignment and wrapping from the source each time and stores no copy, so there is nothing
 * to keep in step.
 */
#include "screens/text_shadow.h"

#include "platform/content/type_builder.h"
#include "screens/styled_text.h"

namespace Main::UI {

void TextShadow::Reflect(platform::TypeBuilder<TextShadow>& type) {
    type.Base<platform::Graphic>().Field("_source", &TextShadow::_source).Field("offset", &TextShadow::offset);
}

void TextShadow::Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const {
    const platform::Text* source = _source.Get();
    // A source that is gone, empty, inactive or disabled casts no shadow.
    if (!source || source->text().empty() || !source->IsActiveAndEnabled()) return;
    platform::TextStyle style;
    style.fontSize = source->fontSize * context.scaleFactor();
    style.color = DrawColor();
    style.alignment = source->alignment;
    style.wrap = source->wrap;
    style.lineSpacing = source->lineSpacing;
    // A StyledText source needs its weight's font, or the glyphs would differ in width from the
    // label's.
    const auto* styled = dynamic_cast<const StyledText*>(source);
    style.font = styled ? StyledText::FontOf(styled->weight, context) : context.font();
    // At scale 0.5 the offset (0, -6) moves the text by -3 pixels in y.
    const platform::Rect moved{pixels.x + offset.x * context.scaleFactor(), pixels.y + offset.y * context.scaleFactor(),
                               pixels.width, pixels.height};
    platform::Draw2D::Text(moved, source->text(), style);
}

}  // namespace Main::UI
