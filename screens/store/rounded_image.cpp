/*
 * Builds a rounded rectangle from flat strips and, at the corners, quarters of a round texture.
 * Draw converts the two canvas-unit settings to pixels, limits them to the rectangle, then takes
 * the filled or the outlined path; both finish with DrawCorners when the corners are round.
 */
#include "screens/store/rounded_image.h"

#include <algorithm>

#include "platform/content/type_builder.h"
#include "screens/store/shape_textures.h"

namespace Main::store {
namespace {

using platform::Draw2D;
using platform::Rect;

// The four corners of `pixels` as quarters of `texture` (a disc or ring filling it), each `radius` square.
void DrawCorners(const Rect& pixels, float radius, const std::shared_ptr<platform::Texture>& texture,
                 const platform::Color& paint) {
    const float right = pixels.xMax() - radius;
    const float top = pixels.yMax() - radius;
    Draw2D::Image({pixels.x, pixels.y, radius, radius}, texture, paint, {}, {0.0f, 0.0f, 0.5f, 0.5f});
    Draw2D::Image({right, pixels.y, radius, radius}, texture, paint, {}, {0.5f, 0.0f, 0.5f, 0.5f});
    Draw2D::Image({pixels.x, top, radius, radius}, texture, paint, {}, {0.0f, 0.5f, 0.5f, 0.5f});
    Draw2D::Image({right, top, radius, radius}, texture, paint, {}, {0.5f, 0.5f, 0.5f, 0.5f});
}

}  // namespace

void RoundedImage::Reflect(platform::TypeBuilder<RoundedImage>& type) {
    type.Base<platform::Graphic>()
        .Field("cornerRadius", &RoundedImage::cornerRadius)
        .Field("borderWidth", &RoundedImage::borderWidth);
}

void RoundedImage::Draw(const Rect& pixels, const platform::UiDrawContext& context) const {
    // Also keeps the upper limit of the radius clamp below from going negative, which std::clamp
    // does not allow.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const platform::Color paint = DrawColor();
    const float scale = context.scaleFactor();
    // For example, cornerRadius 36 at scale 2 asks for 72 pixels, but a 100 by 60 rectangle allows
    // 30: innerWidth is then 40 and innerHeight 0, a pill without side strips.
    const float radius = std::clamp(cornerRadius * scale, 0.0f, std::min(pixels.width, pixels.height) * 0.5f);
    // With square corners there is no radius to limit the band, so it keeps its full scaled width.
    const float band = std::clamp(borderWidth * scale, 0.0f, radius > 0 ? radius : borderWidth * scale);
    const float innerWidth = pixels.width - 2 * radius;
    const float innerHeight = pixels.height - 2 * radius;

    if (band <= 0) {
        if (radius <= 0) {
            Draw2D::Rectangle(pixels, paint);
            return;
        }
        // A cross of two rectangles and four quarter discs.
        if (innerWidth > 0) Draw2D::Rectangle({pixels.x + radius, pixels.y, innerWidth, pixels.height}, paint);
        // The side strips stop short of the corner squares and the middle one, so no area is
        // painted twice and a translucent colour stays even.
        if (innerHeight > 0) {
            Draw2D::Rectangle({pixels.x, pixels.y + radius, radius, innerHeight}, paint);
            Draw2D::Rectangle({pixels.xMax() - radius, pixels.y + radius, radius, innerHeight}, paint);
        }
        DrawCorners(pixels, radius, shapes::Disc(), paint);
        return;
    }
    // An outline: four bands along the edges and four quarter rings.
    if (innerWidth > 0) {
        Draw2D::Rectangle({pixels.x + radius, pixels.y, innerWidth, band}, paint);
        Draw2D::Rectangle({pixels.x + radius, pixels.yMax() - band, innerWidth, band}, paint);
    }
    if (innerHeight > 0) {
        Draw2D::Rectangle({pixels.x, pixels.y + radius, band, innerHeight}, paint);
        Draw2D::Rectangle({pixels.xMax() - band, pixels.y + radius, band, innerHeight}, paint);
    }
    // The hole's share of the radius: radius 30 and band 20 give 1/3, which Ring rounds to 11/32.
    // A band as wide as the radius gives 0, a full disc.
    if (radius > 0) DrawCorners(pixels, radius, shapes::Ring((radius - band) / radius), paint);
}

}  // namespace Main::store
