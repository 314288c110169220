#pragma once
// GUIDisplay: numbered diagnostic text lines down the left or right edge of the screen, sized to the screen
// height, drawn with the immediate-mode GUI. MakeLabel must be called inside a GUI pass (a component's OnGUI).
//
//   void OnGUI() override { GUIDisplay::MakeLabel("Level playing: True", 0); }
//
// Line n of font f on a screen W x H pixels: font size (H x f) / 100 and line height (2 x H) / 100 (whole
// numbers; the height does not follow the font), at y = n x font size, full width, aligned to the chosen edge.
#include <string_view>

#include "debug/gui_side.h"
#include "platform/core/math.h"
#include "platform/gui/gui.h"

namespace Engine::ScreenDebug {

class GUIDisplay {
public:
    GUIDisplay() = delete;

    struct GUIInfo {
        platform::GUIStyle guiStyle;
        platform::Rect rect;  // pixels from the top left
    };

    static constexpr platform::Color kBlue{0, 0, 1, 1};

    static GUIInfo GetGUIInfo(int index, platform::Color color, GUISide anchor, int font = 2);

    // Blue, on the left.
    static void MakeLabel(std::string_view text, int index);
    // In `color`, on the left.
    static void MakeLabel(std::string_view text, int index, platform::Color color);
    static void MakeLabel(std::string_view text, int index, platform::Color color, GUISide anchor);
};

}  // namespace Engine::ScreenDebug
