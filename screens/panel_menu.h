#pragma once
// PanelMenu: the menu panel, the HUD over the level: it draws the level-progress strip. It stays active in the
// scene; Show() marks it visible and builds the strip from the container's levels data (once, the strip keeps
// itself), without activating anything. StartGame() (a button) starts the level through the canvas manager.
//
// Content: {"type": "PanelMenu", "m_MainCanvasManager": {"id": "canvas"}, "m_LevelsProgress": {"id": "strip"}}
#include "levels/i_levels_data.h"
#include "platform/content/reflect.h"
#include "screens/panel.h"

namespace Main::UI {

class MainCanvasManager;
class LevelsProgress;

class PanelMenu : public Panel {
public:
    static void Reflect(platform::TypeBuilder<PanelMenu>& type);

    // Visible, and the strip built. No levels data registered: a null-reference error.
    void Show() override;
    void StartGame();

private:
    platform::Ref<MainCanvasManager> m_MainCanvasManager;
    platform::Ref<LevelsProgress> m_LevelsProgress;
    platform::Ref<Levels::ILevelsData> m_LevelsData;
};

}  // namespace Main::UI
