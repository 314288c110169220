/*
 * Draws a label with the font file of its weight that lies beside the UI's regular font. Draw asks
 * FontOf for the font; FontOf has WeightFile work out the file name, loads the file and keeps the
 * result in a map shared by all labels. A missing or unloadable file leads back to the regular
 * font, so drawing goes on.
 */
#include "screens/styled_text.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "platform/content/type_builder.h"
#include "platform/core/log.h"

namespace Main::UI {
namespace {

const char* WeightName(FontWeight weight) {
    switch (weight) {
        case FontWeight::Regular: return "Regular";
        case FontWeight::Medium: return "Medium";
        case FontWeight::Bold: return "Bold";
        case FontWeight::Black: return "Black";
    }
    // Reached by a value outside the enumerators, which the switch lets through.
    return "Regular";
}

// The file of `weight` beside the regular one: "Roboto-Regular.ttf" -> "Roboto-Bold.ttf", "DejaVuSans.ttf" ->
// "DejaVuSans-Bold.ttf". Empty when there is none.
std::filesystem::path WeightFile(const std::filesystem::path& regular, FontWeight weight) {
    std::string stem = regular.stem().string();
    const std::string suffix = "-Regular";
    // The strict comparison leaves a stem that is nothing but "-Regular" whole, so the family part
    // is never cut to nothing.
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
        stem.resize(stem.size() - suffix.size());
    std::filesystem::path file = regular.parent_path() / (stem + "-" + WeightName(weight) + regular.extension().string());
    // With an error_code the check answers false when the path can't be examined, where the other
    // overload would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

}  // namespace

void StyledText::Reflect(platform::TypeBuilder<StyledText>& type) {
    type.Base<platform::Text>().Field("weight", &StyledText::weight);
}

std::shared_ptr<platform::Font> StyledText::FontOf(FontWeight weight, const platform::UiDrawContext& context) {
    const std::shared_ptr<platform::Font>& regular = context.font();
    // A null font leaves here too, before regular->File() is called below.
    if (weight == FontWeight::Regular || !regular) return regular;
    // One lookup per weight and family for the run; a file that fails to load is reported once.
    static std::map<std::pair<std::filesystem::path, FontWeight>, std::shared_ptr<platform::Font>> found;
    const auto key = std::make_pair(regular->File(), weight);
    auto at = found.find(key);
    if (at == found.end()) {
        // Starting from the regular font means that a missing file and a failed load both store
        // it, so neither is tried again on later draws.
        std::shared_ptr<platform::Font> font = regular;
        if (const auto file = WeightFile(regular->File(), weight); !file.empty()) {
            try {
                font = platform::Font::Load(file);
            } catch (const std::exception& error) {
                platform::log::Warning(std::string("StyledText: ") + error.what() + "; the UI's font is used");
            }
        }
        at = found.emplace(key, font).first;
    }
    return at->second;
}

void StyledText::Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const {
    if (text().empty()) return;
    platform::TextStyle style;
    // Canvas units become pixels here: size 86 at scale 0.5 draws at 43. The line spacing is
    // passed on unscaled.
    style.fontSize = fontSize * context.scaleFactor();
    style.color = DrawColor();
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.font = FontOf(weight, context);
    platform::Draw2D::Text(pixels, text(), style);
}

}  // namespace Main::UI
