#pragma once
// TextShadow: draws the text of another label, in its own colour and moved by `offset` (canvas units), so a
// heading or a number stays readable over any background. Put it before the label among its siblings (earlier
// siblings draw first), on a rectangle the same as the label's; it follows every change of the label's text.
//
// Content: {"type": "TextShadow", "_source": {"id": "levelLabel"}, "color": [0, 0, 0, 0.35], "offset": [0, -6]}
#include "platform/content/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace Main::UI {

class TextShadow : public platform::Graphic {
public:
    static void Reflect(platform::TypeBuilder<TextShadow>& type);

    // A shadow never takes presses: the pointer goes to what is under it.
    TextShadow() { raycastTarget = false; }

    platform::Vector2 offset{0.0f, -6.0f};

    void Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const override;

private:
    platform::Ref<platform::Text> _source;
};

}  // namespace Main::UI
