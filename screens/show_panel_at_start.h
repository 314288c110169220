#pragma once
// ShowPanelAtStart: shows a panel through a canvas before the scene's first frame: the menu panel (the HUD with
// the level strip), which nothing else shows. With no canvas set the panel is shown on its own.
//
// Content: {"type": "ShowPanelAtStart", "_canvas": {"id": "canvas"}, "_panel": {"id": "menu"}}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "screens/game_canvas.h"
#include "screens/panel.h"

namespace Main::UI {

class ShowPanelAtStart : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<ShowPanelAtStart>& type);

    void Start() override;

private:
    platform::Ref<Engine::UI::GameCanvas> _canvas;
    platform::Ref<Panel> _panel;
};

}  // namespace Main::UI
