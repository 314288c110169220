/*
 * Draws only the frame of a rounded rectangle: straight bands between the corners, then quarters
 * of one ring texture joining them. Sizes are scaled to pixels and limited first, since bands,
 * corner squares and the ring's hole all derive from the same radius and band.
 */
#include "screens/store/rounded_outline.h"

#include <algorithm>

#include "platform/content/type_builder.h"
#include "screens/store/shape_textures.h"

namespace Main::store {

using platform::Draw2D;
using platform::Rect;

void RoundedOutline::Reflect(platform::TypeBuilder<RoundedOutline>& type) {
    type.Base<platform::Graphic>()
        .Field("cornerRadius", &RoundedOutline::cornerRadius)
        .Field("borderWidth", &RoundedOutline::borderWidth);
}

void RoundedOutline::Draw(const Rect& pixels, const platform::UiDrawContext& context) const {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const platform::Color paint = DrawColor();
    const float scale = context.scaleFactor();
    const float radius = std::clamp(cornerRadius * scale, 0.0f, std::min(pixels.width, pixels.height) * 0.5f);
    const float band = std::clamp(borderWidth * scale, 0.0f, radius > 0 ? radius : borderWidth * scale);
    // Unlike RoundedImage, a zero width draws nothing here instead of filling the shape.
    if (band <= 0) return;
    // Four bands along the edges between the corners, and four quarter rings.
    const float innerWidth = pixels.width - 2 * radius;
    // With the default fields at scale 1.5, a 200 by 100 rectangle gets radius 36 and band 12,
    // leaving bands 128 and 28 long.
    const float innerHeight = pixels.height - 2 * radius;
    if (innerWidth > 0) {
        Draw2D::Rectangle({pixels.x + radius, pixels.y, innerWidth, band}, paint);
        Draw2D::Rectangle({pixels.x + radius, pixels.yMax() - band, innerWidth, band}, paint);
    }
    if (innerHeight > 0) {
        Draw2D::Rectangle({pixels.x, pixels.y + radius, band, innerHeight}, paint);
        Draw2D::Rectangle({pixels.xMax() - band, pixels.y + radius, band, innerHeight}, paint);
    }
    // Square corners are already closed by the full-length bands, and the division below needs a
    // radius above zero.
    if (radius <= 0) return;
    // Radius 36 with band 12 gives 2/3, rounded by Ring to 21/32; the texture is shared by every
    // shape landing on that step.
    const auto& ring = shapes::Ring((radius - band) / radius);
    const float right = pixels.xMax() - radius;
    const float top = pixels.yMax() - radius;
    Draw2D::Image({pixels.x, pixels.y, radius, radius}, ring, paint, {}, {0.0f, 0.0f, 0.5f, 0.5f});
    Draw2D::Image({right, pixels.y, radius, radius}, ring, paint, {}, {0.5f, 0.0f, 0.5f, 0.5f});
    Draw2D::Image({pixels.x, top, radius, radius}, ring, paint, {}, {0.0f, 0.5f, 0.5f, 0.5f});
    Draw2D::Image({right, top, radius, radius}, ring, paint, {}, {0.5f, 0.5f, 0.5f, 0.5f});
}

}  // namespace Main::store
