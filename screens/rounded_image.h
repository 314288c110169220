#pragma once
// RoundedImage: a coloured rectangle with round corners (cornerRadius in canvas units, at most half the shorter
// side, so a square with a large radius is a circle): the buttons, cards, pills and level marks of the screens.
// Drawn as nine pieces of one small anti-aliased disc image, so corners stay round at every size and scale.
//
// Content: {"type": "RoundedImage", "color": "#FFB300", "cornerRadius": 40}
#include "platform/content/reflect.h"
#include "platform/ui/graphic.h"

namespace Main::UI {

class RoundedImage : public platform::Graphic {
public:
    static void Reflect(platform::TypeBuilder<RoundedImage>& type);

    float cornerRadius = 24.0f;

    void Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const override;
};

}  // namespace Main::UI
