#include "screens/rounded_image.h"

#include <algorithm>
#include <memory>

#include "platform/content/type_builder.h"
#include "screens/icon_shapes.h"

namespace Main::UI {

void RoundedImage::Reflect(platform::TypeBuilder<RoundedImage>& type) {
    type.Base<platform::Graphic>().Field("cornerRadius", &RoundedImage::cornerRadius);
}

void RoundedImage::Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const {
    const platform::Color tint = DrawColor();
    const float radius =
        std::min({cornerRadius * context.scaleFactor(), pixels.width * 0.5f, pixels.height * 0.5f});
    if (!(radius >= 0.5f)) {
        platform::Draw2D::Rectangle(pixels, tint);
        return;
    }
    const std::shared_ptr<platform::Texture>& disc = IconShapes::Texture(IconShape::Disc);
    // Columns and rows of the nine pieces: a corner's width, the stretched middle, a corner's width. The middle
    // samples the disc's centre line, which is opaque across and soft only at the disc's rim.
    const float xs[4] = {pixels.x, pixels.x + radius, pixels.xMax() - radius, pixels.xMax()};
    const float ys[4] = {pixels.y, pixels.y + radius, pixels.yMax() - radius, pixels.yMax()};
    const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const platform::Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
            const platform::Rect uv{us[column], us[row], us[column + 1] - us[column], us[row + 1] - us[row]};
            platform::Draw2D::Image(piece, disc, tint, {}, uv);
        }
}

}  // namespace Main::UI
