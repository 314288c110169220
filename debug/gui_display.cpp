/*
 * Turns a line number, colour and side into a style and a rectangle, then draws the text with
 * them. The shorter MakeLabel overloads fill in blue or the left side and end in the four-argument
 * one, which takes its layout from GetGUIInfo.
 */
#include "debug/gui_display.h"

#include "platform/core/screen.h"

namespace Engine::ScreenDebug {

GUIDisplay::GUIInfo GUIDisplay::GetGUIInfo(int index, platform::Color color, GUISide anchor, int font) {
    const int width = platform::Screen::Width();
    const int height = platform::Screen::Height();
    GUIInfo info;
    info.guiStyle.alignment = anchor == GUISide::Left ? platform::TextAnchor::UpperLeft : platform::TextAnchor::UpperRight;
    const int fontSize = (height * font) / 100;
    info.guiStyle.fontSize = fontSize;
    info.guiStyle.normal.textColor = color;
    info.rect = {0.0f, static_cast<float>(index * fontSize), static_cast<float>(width),
                 static_cast<float>((2 * height) / 100)};
    return info;
}

void GUIDisplay::MakeLabel(std::string_view text, int index) { MakeLabel(text, index, kBlue, GUISide::Left); }

void GUIDisplay::MakeLabel(std::string_view text, int index, platform::Color color) {
    MakeLabel(text, index, color, GUISide::Left);
}

void GUIDisplay::MakeLabel(std::string_view text, int index, platform::Color color, GUISide anchor) {
    const GUIInfo info = GetGUIInfo(index, color, anchor);
    platform::gui::Label(info.rect, text, info.guiStyle);
}

}  // namespace Engine::ScreenDebug
