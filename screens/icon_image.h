#pragma once
// IconImage: one of the screens' icons (icon_shapes.h), tinted with its colour, drawn as the largest square that
// fits the element's rectangle, centred.
//
// Content: {"type": "IconImage", "icon": "Gear", "color": "#FFFFFF"}
#include "platform/content/reflect.h"
#include "platform/ui/graphic.h"
#include "screens/icon_shapes.h"

namespace Main::UI {

class IconImage : public platform::Graphic {
public:
    static void Reflect(platform::TypeBuilder<IconImage>& type);

    IconShape icon = IconShape::Star;

    void Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const override;
};

}  // namespace Main::UI
