/*
 * Draws boxes, labels and buttons into the current Dear ImGui window and reports button clicks.
 * The overloads without a style take one from the active pass's skin and end in the overload that
 * draws: background first, then text on top. Text is split into lines, placed as one block by the
 * style's anchor and added line by line. Pass guards the drawing calls, while the skin can also be
 * reached outside a pass through the current engine.
 */
#include "platform/gui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "platform/core/errors.h"
#include "platform/gui/gui_system.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

ImU32 ToImColor(const Color& color) { return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)); }

// Returns the active pass or throws, naming the gui function that was called, so callers need no
// null check.
GuiSystem& Pass(const char* function) {
    GuiSystem* pass = GuiSystem::ActivePass();
    if (!pass)
        throw InvalidOperationException(std::string("gui::") + function +
                                        " can only be called inside a GUI pass (OnGUI).");
    return *pass;
}

// The pointers look into the text given to SplitLines and own nothing, so that text must outlive
// the lines.
struct TextLine {
    const char* begin;
    const char* end;
    float width;
};

// Lines of `text` at `size`, broken at newlines and, when wrapping, to fit `wrapWidth`.
std::vector<TextLine> SplitLines(ImFont& font, float size, std::string_view text, float wrapWidth) {
    std::vector<TextLine> lines;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        const char* lineEnd = std::find(at, end, '\n');
        const char* next = lineEnd == end ? end : lineEnd + 1;
        bool wrapped = false;
        if (wrapWidth > 0 && at < lineEnd) {
            const char* cut = font.CalcWordWrapPositionA(size / font.FontSize, at, lineEnd, wrapWidth);
            // A cut is accepted when it moves past the line's start, so each wrapped turn makes
            // progress and the loop ends.
            if (cut > at && cut < lineEnd) {
                lineEnd = cut;
                next = cut;
                while (next < end && *next == ' ') ++next;
                wrapped = true;
            }
        }
        lines.push_back({at, lineEnd, font.CalcTextSizeA(size, FLT_MAX, 0, at, lineEnd).x});
        // Spaces skipped after a wrap may reach the end of the text, and then no empty line
        // follows. A final newline does add one: "a\n" gives "a" and an empty line, which counts
        // towards the block's height.
        if (lineEnd == end || (wrapped && next == end)) break;
        at = next;
    }
    return lines;
}

void DrawText(GuiSystem& system, const Rect& position, std::string_view text, const GUIStyle& style,
              const Color& color) {
    if (text.empty() || color.a <= 0) return;
    const float size = style.EffectiveFontSize();
    ImFont* font = system.FontFor(size);
    const float left = position.x + style.padding.left;
    const float right = position.x + position.width - style.padding.right;
    const float top = position.y + style.padding.top;
    const float bottom = position.y + position.height - style.padding.bottom;
    // The width is kept at 1 or more because SplitLines takes 0 as no wrapping; padding wider than
    // the rectangle would otherwise turn wrapping off.
    const auto lines = SplitLines(*font, size, text, style.wordWrap ? std::max(right - left, 1.0f) : 0);
    const float blockHeight = size * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(style.alignment);
    // This relies on TextAnchor counting row by row, three to a row: value 5 gives column 2 and
    // row 1, so right and middle.
    const int column = anchor % 3, row = anchor / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
    float y = top;
    // With top 4, bottom 96 and two lines of size 14, the block is 28 high and starts at 50 - 14 =
    // 36. Text taller than the space runs over both edges.
    if (row == 1) y = (top + bottom) / 2 - blockHeight / 2;
    if (row == 2) y = bottom - blockHeight;
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImU32 packed = ToImColor(color);
    for (const TextLine& line : lines) {
        float x = left;
        if (column == 1) x = (left + right) / 2 - line.width / 2;
        if (column == 2) x = right - line.width;
        // Positions are rounded to whole pixels for drawing, while y itself advances unrounded.
        drawList->AddText(font, size, ImVec2(std::round(x), std::round(y)), packed, line.begin, line.end);
        y += size;
    }
}

void DrawBackground(const Rect& position, const Color& color) {
    if (color.a <= 0) return;
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(position.x, position.y),
                                              ImVec2(position.x + position.width, position.y + position.height),
                                              ToImColor(color), 3.0f);
}

}  // namespace

GUISkin::GUISkin() {
    const Color light{0.92f, 0.92f, 0.92f, 1};
    label.alignment = TextAnchor::UpperLeft;
    label.wordWrap = true;
    label.normal.textColor = light;

    box.alignment = TextAnchor::UpperCenter;
    box.padding = {4, 4, 4, 4};
    box.normal = {light, {0.08f, 0.08f, 0.1f, 0.75f}};

    button.alignment = TextAnchor::MiddleCenter;
    button.padding = {4, 4, 4, 4};
    button.normal = {light, {0.27f, 0.29f, 0.33f, 0.92f}};
    button.hover = GUIStyleState{{1, 1, 1, 1}, {0.36f, 0.39f, 0.44f, 0.95f}};
    button.active = GUIStyleState{{1, 1, 1, 1}, {0.18f, 0.19f, 0.22f, 0.98f}};
}

namespace gui {

GUISkin& skin() {
    if (GuiSystem* pass = GuiSystem::ActivePass()) return pass->Skin();
    // The cast gives null both when there is no GUI system and when it is of another type; either
    // way the call throws.
    auto* system = dynamic_cast<GuiSystem*>(Engine::Current().Systems().gui.get());
    if (!system) throw InvalidOperationException("The engine has no GUI.");
    return system->Skin();
}

// Assigns through the reference, so references to the skin taken earlier stay valid and see the
// defaults.
void ResetSkin() { skin() = GUISkin(); }

bool InPass() { return GuiSystem::ActivePass() != nullptr; }

void Box(const Rect& position, std::string_view text) { Box(position, text, Pass("Box").Skin().box); }
void Box(const Rect& position, const GUIContent& content) { Box(position, content.text); }
void Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiSystem& system = Pass("Box");
    DrawBackground(position, style.normal.background);
    DrawText(system, position, text, style, style.normal.textColor);
}

void Label(const Rect& position, std::string_view text) { Label(position, text, Pass("Label").Skin().label); }
void Label(const Rect& position, const GUIContent& content) { Label(position, content.text); }
void Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Label(position, content.text, style);
}
void Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiSystem& system = Pass("Label");
    DrawBackground(position, style.normal.background);
    DrawText(system, position, text, style, style.normal.textColor);
}

bool Button(const Rect& position, std::string_view text) { return Button(position, text, Pass("Button").Skin().button); }
bool Button(const Rect& position, const GUIContent& content) { return Button(position, content.text); }
bool Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiSystem& system = Pass("Button");
    const ImGuiID id = system.ElementId(text, position);
    // Negative sizes are clamped to 0 so the hit area is never inverted.
    const ImRect bounds(ImVec2(position.x, position.y),
                        ImVec2(position.x + std::max(position.width, 0.0f), position.y + std::max(position.height, 0.0f)));
    bool hovered = false, held = false, clicked = false;
    // Dear ImGui drops an active id that goes unmentioned for a frame; this keeps a press alive
    // whatever ItemAdd returns.
    ImGui::KeepAliveID(id);
    const bool added = ImGui::ItemAdd(bounds, id);
    // When ItemAdd refuses the item, the three flags stay false: the button is drawn in its normal
    // state and reports no click.
    if (added) clicked = ImGui::ButtonBehavior(bounds, id, &hovered, &held);
    // Held wins over hovered. A held button without an active style falls back to hover if the
    // pointer is over it, then to normal.
    const GUIStyleState& state = held && style.active ? *style.active
                                 : hovered && style.hover ? *style.hover
                                                          : style.normal;
    DrawBackground(position, state.background);
    DrawText(system, position, text, style, state.textColor);
    return clicked;
}

}  // namespace gui
}  // namespace platform
