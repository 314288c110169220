/*
 * Collects log lines through a capture that exists only while the component is enabled, and draws
 * them at each GUI pass.
 */
#include "debug/examples/examples_log_view.h"

#include "debug/gui_display.h"
#include "platform/content/type_builder.h"

namespace Examples {

void ExamplesLogView::Reflect(platform::TypeBuilder<ExamplesLogView>& type) {
    type.Field("_firstLine", &ExamplesLogView::_firstLine)
        .Field("_lines", &ExamplesLogView::_lines)
        .Field("_color", &ExamplesLogView::_color);
}

void ExamplesLogView::OnEnable() { m_Capture = std::make_unique<platform::log::Capture>(); }

// Lines captured since the last Lines() call are lost with the capture, while those in m_Shown
// stay for the next enabling.
void ExamplesLogView::OnDisable() { m_Capture.reset(); }

// Trims from the front: with _lines at 6, 5 lines shown plus 3 new make 8, so the oldest 2 go. A
// negative _lines counts as 0.
const std::deque<std::string>& ExamplesLogView::Lines() {
    if (m_Capture) {
        // Taken over and cleared, so the capture never grows with a long run.
        for (const auto& line : m_Capture->Lines()) m_Shown.push_back(line.text);
        m_Capture->Clear();
    }
    while (!m_Shown.empty() && static_cast<int>(m_Shown.size()) > std::max(_lines, 0)) m_Shown.pop_front();
    return m_Shown;
}

void ExamplesLogView::OnGUI() {
    int index = _firstLine;
    for (const std::string& line : Lines())
        Engine::ScreenDebug::GUIDisplay::MakeLabel(line, index++, _color, Engine::ScreenDebug::GUISide::Left);
}

}  // namespace Examples
