#pragma once
// Text: a label drawn with the UI's TrueType font (the default font of draw_2d.h: an installed Debian font,
// unless a setting names another). fontSize is in canvas units; the text is aligned inside the element's
// rectangle and, with wrap on, broken at spaces to fit its width.
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

namespace platform {

class Text : public Graphic {
public:
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    const std::string& text() const { return m_Text; }
    void SetText(std::string_view text) { m_Text = text; }

    // The size the text takes in canvas units, laid out in the element's width when wrapping.
    Vector2 PreferredSize(float wrapWidth = 0) const;

    void Draw(const Rect& pixels, const UiDrawContext& context) const override;

    static void Reflect(TypeBuilder<Text>& type);

private:
    std::string m_Text;
};

}  // namespace platform
