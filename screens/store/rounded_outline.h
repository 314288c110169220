#pragma once
// RoundedOutline: the outline of a rectangle with round corners: a band `borderWidth` wide along the edge
// (at most the corner radius), for the store's frames (the selected tile, the lottery's highlight, a padlock's
// shackle). cornerRadius is in canvas units and kept within half the shorter side. RoundedImage fills the same
// shape.
//
// Content: {"type": "RoundedOutline", "color": [1, 0.8, 0.1], "cornerRadius": 36, "borderWidth": 10}
#include "platform/content/reflect.h"
#include "platform/ui/graphic.h"

namespace Main::store {

class RoundedOutline : public platform::Graphic {
public:
    float cornerRadius = 24.0f;
    float borderWidth = 8.0f;

    void Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const override;

    static void Reflect(platform::TypeBuilder<RoundedOutline>& type);
};

}  // namespace Main::store
