#pragma once
// PointerTransitions: what a window backend knows of its pointer between frames: where it is, the button level
// last reported, and the presses and releases not yet reported. A frame takes one transition at most, so a click
// or tap shorter than a frame still shows as down in one frame and up in the next.
#include <deque>
#include <utility>

#include "platform/device/backend.h"

namespace platform {

class PointerTransitions {
public:
    void MoveTo(Vector2 position) { m_Position = position; }
    // A press (down) or a release where the pointer is now.
    void Change(bool down) { m_Transitions.emplace_back(down, m_Position); }

    RawPointerState TakeSample() {
        while (!m_Transitions.empty()) {
            auto [down, at] = m_Transitions.front();
            m_Transitions.pop_front();
            if (down == m_ReportedDown) continue;
            m_ReportedDown = down;
            // While more transitions wait, report where this one happened; otherwise where the pointer is now.
            return {down, m_Transitions.empty() ? m_Position : at};
        }
        return {m_ReportedDown, m_Position};
    }

private:
    Vector2 m_Position{0, 0};
    bool m_ReportedDown = false;
    std::deque<std::pair<bool, Vector2>> m_Transitions;
};

}  // namespace platform
