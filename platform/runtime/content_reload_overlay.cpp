#include "platform/runtime/content_reload_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "platform/render/draw_2d.h"

namespace platform {

void ContentReloadOverlay::Show(std::string text, bool error) {
    m_Text = std::move(text);
    m_Error = error;
}

void ContentReloadOverlay::OnGUI() {
    if (m_Text.empty()) return;
    const float width = static_cast<float>(Screen::Width());
    const float fontSize = std::max(14.0f, std::round(static_cast<float>(Screen::Height()) / 48.0f));
    const float margin = std::round(fontSize * 0.5f);
    GUIStyle style;
    style.fontSize = static_cast<int>(fontSize);
    style.wordWrap = true;
    style.padding = {margin, margin, margin, margin};
    style.normal.textColor = {1, 1, 1, 1};
    style.normal.background = m_Error ? Color{0.62f, 0.08f, 0.08f, 0.92f} : Color{0.55f, 0.36f, 0.02f, 0.92f};
    // As tall as the wrapped text (the GUI draws with the default font), and a line more when it cannot be measured.
    float textHeight = fontSize * 2;
    try {
        textHeight = Font::Default()->Measure(m_Text, fontSize, width - 2 * margin).y;
    } catch (const std::exception&) {
    }
    gui::Box({0, 0, width, std::ceil(textHeight + fontSize * 0.25f) + 2 * margin}, m_Text, style);
}

}  // namespace platform
