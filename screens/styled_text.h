#pragma once
// StyledText: a text label in a heavier weight of the UI's font (the same family: Roboto Bold beside Roboto
// Regular), for headings, numbers and button labels. It is a Text, so anything that writes a label writes it.
// When the family has no file of that weight the label keeps the UI's font.
//
// Content: {"type": "StyledText", "text": "LEVEL COMPLETE", "fontSize": 86, "weight": "Bold"}
#include <memory>

#include "platform/content/enum_names.h"
#include "platform/content/reflect.h"
#include "platform/ui/text.h"

namespace Main::UI {

enum class FontWeight { Regular, Medium, Bold, Black };

class StyledText : public platform::Text {
public:
    static void Reflect(platform::TypeBuilder<StyledText>& type);

    FontWeight weight = FontWeight::Bold;

    void Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const override;

    // The font a label of this weight draws with: the UI's font's file of that weight, else the UI's font.
    static std::shared_ptr<platform::Font> FontOf(FontWeight weight, const platform::UiDrawContext& context);
};

}  // namespace Main::UI

GRIPLING_ENUM_NAMES(Main::UI::FontWeight, {Main::UI::FontWeight::Regular, "Regular"},
                    {Main::UI::FontWeight::Medium, "Medium"}, {Main::UI::FontWeight::Bold, "Bold"},
                    {Main::UI::FontWeight::Black, "Black"})
