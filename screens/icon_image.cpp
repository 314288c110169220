/*
 * Draws the shared icon texture into the element, splitting the spare length of the longer side
 * evenly: a 200 by 100 rectangle at x 0 gets a 100-pixel square at x 50.
 */
#include "screens/icon_image.h"

#include <algorithm>

#include "platform/content/type_builder.h"

namespace Main::UI {

void IconImage::Reflect(platform::TypeBuilder<IconImage>& type) {
    type.Base<platform::Graphic>().Field("icon", &IconImage::icon);
}

void IconImage::Draw(const platform::Rect& pixels, const platform::UiDrawContext&) const {
    const float side = std::min(pixels.width, pixels.height);
    // A collapsed rectangle returns before its texture is requested.
    if (side <= 0.0f) return;
    const platform::Rect square{pixels.x + (pixels.width - side) * 0.5f, pixels.y + (pixels.height - side) * 0.5f,
                                side, side};
    platform::Draw2D::Image(square, IconShapes::Texture(icon), DrawColor());
}

}  // namespace Main::UI
