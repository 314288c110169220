/*
 * Hands the panel to the canvas at Start(), or calls the panel's own Show() when no canvas is set.
 */
#include "screens/show_panel_at_start.h"

#include "platform/content/type_builder.h"

namespace Main::UI {

void ShowPanelAtStart::Reflect(platform::TypeBuilder<ShowPanelAtStart>& type) {
    type.Field("_canvas", &ShowPanelAtStart::_canvas).Field("_panel", &ShowPanelAtStart::_panel);
}

void ShowPanelAtStart::Start() {
    if (_canvas)
        _canvas->ShowPanel(_panel);
    else
        _panel->Show();
}

}  // namespace Main::UI
