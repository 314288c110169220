#pragma once
// ExamplesLogView: the latest lines the game logged, drawn on the screen, so that what a sample logs is seen
// without a console: `_lines` lines from line `_firstLine` of the screen's debug lines (below the flags of
// ScreenShowExample), oldest first, in `_color` on the left. It reads what is logged while it is enabled.
//
// Content: {"type": "ExamplesLogView", "_firstLine": 4, "_lines": 6}
#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "platform/content/reflect.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace Examples {

class ExamplesLogView : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<ExamplesLogView>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    // The lines shown now, oldest first (what arrived since the last GUI pass included).
    const std::deque<std::string>& Lines();

private:
    int _firstLine = 4;
    int _lines = 6;
    platform::Color _color{0.15f, 0.17f, 0.22f, 1.0f};
    std::unique_ptr<platform::log::Capture> m_Capture;
    std::deque<std::string> m_Shown;
};

}  // namespace Examples
