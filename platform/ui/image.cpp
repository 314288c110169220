/*
 * Draws either a plain rectangle or a partial fill described by the fill fields, both in the
 * tinted colour. The fill amount is limited when it is set, so drawing can use it unchecked.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"
#include "platform/ui/ui_enum_names.h"

namespace platform {

// NaN is tested first because clamp compares with < and would pass it through; it becomes 0, an
// empty fill. Content goes through this setter too.
void Image::SetFillAmount(float amount) { m_FillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(const Rect& pixels, const UiDrawContext&) const {
    if (imageType == Type::Filled) {
        ImageFill fill;
        fill.method = fillMethod;
        fill.amount = m_FillAmount;
        fill.origin = fillOrigin;
        fill.clockwise = fillClockwise;
        Draw2D::Image(pixels, nullptr, DrawColor(), fill);
    } else {
        Draw2D::Rectangle(pixels, DrawColor());
    }
}

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Operation("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace platform

