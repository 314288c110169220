#pragma once
// The immediate-mode GUI: boxes, labels and buttons drawn at pixel rectangles from the top left of the screen
// (x right, y down), for test windows and overlays. Dear ImGui runs underneath.
//
// GUI passes: once per frame, after the 3D scene and the UI canvases, the GUI system calls OnGUI on every active
// and enabled component (Engine::InvokeOnGUI) inside one pass. Code that draws must cope with being called in
// more than one pass of a frame; here there is exactly one. Box, Label and Button may only be called inside a
// pass (an InvalidOperationException otherwise).
//
// Buttons: a button is clicked when the pointer goes down on it and comes up on it again; Button returns true in
// the pass of the frame in which the pointer came up, and only in that one. The pointer is the engine's
// PointerFeed (backend.h), so a scripted or injected pointer clicks buttons as a finger does. A button's identity
// across frames is its text and rectangle.
//
// Styles and the skin: every call draws with a text style: the one given, else the skin's style for its kind.
// The skin is the engine's (one per engine); changing gui::skin().label.fontSize changes later labels.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/draw_2d.h"

namespace platform {

// The look in one state: text colour and background (transparent: none).
struct GUIStyleState {
    Color textColor{0, 0, 0, 1};
    Color background{0, 0, 0, 0};
};

// Space between a rectangle's edges and its text, pixels.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A text style. A new style has the default font size, upper-left alignment, black text and no background.
class GUIStyle {
public:
    // Pixels; 0 uses kDefaultFontSize.
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    RectOffset padding;
    GUIStyleState normal;                 // at rest
    std::optional<GUIStyleState> hover;   // pointer over a button (none: as normal)
    std::optional<GUIStyleState> active;  // button held (none: as normal)

    static constexpr int kDefaultFontSize = 14;
    float EffectiveFontSize() const { return static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize); }
};

// What an element shows.
struct GUIContent {
    GUIContent() = default;
    explicit GUIContent(std::string content) : text(std::move(content)) {}
    explicit GUIContent(const char* content) : text(content) {}
    std::string text;
};

// The styles of the three kinds of element.
class GUISkin {
public:
    // The default look: light text, a dark translucent box, grey buttons.
    GUISkin();
    GUIStyle label;
    GUIStyle box;
    GUIStyle button;
};

namespace gui {

// The current engine's skin.
GUISkin& skin();
// Back to the default skin.
void ResetSkin();

// True inside a GUI pass.
bool InPass();

void Box(const Rect& position, std::string_view text);
void Box(const Rect& position, std::string_view text, const GUIStyle& style);
void Box(const Rect& position, const GUIContent& content);

void Label(const Rect& position, std::string_view text);
void Label(const Rect& position, std::string_view text, const GUIStyle& style);
void Label(const Rect& position, const GUIContent& content);
void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);

// True in the pass where the button was clicked.
bool Button(const Rect& position, std::string_view text);
bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
bool Button(const Rect& position, const GUIContent& content);

}  // namespace gui
}  // namespace platform
