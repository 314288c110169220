#pragma once
// RoundedImage: a coloured rectangle with round corners, or only its outline, for the store's cards, buttons and
// frames. cornerRadius is in canvas units and kept within half the shorter side (a pill at its largest);
// borderWidth 0 fills the shape, more draws only a band that wide along its edge (at most the corner radius).
//
// Content: {"type": "RoundedImage", "color": [1, 1, 1], "cornerRadius": 36, "borderWidth": 0}
#include "platform/content/reflect.h"
#include "platform/ui/graphic.h"

namespace Main::store {

class RoundedImage : public platform::Graphic {
public:
    float cornerRadius = 24.0f;
    float borderWidth = 0.0f;

    void Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const override;

    static void Reflect(platform::TypeBuilder<RoundedImage>& type);
};

}  // namespace Main::store
