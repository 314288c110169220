/*
 * Shows the menu panel by its visible flag alone and passes the container's levels data on to the
 * level strip.
 */
#include "screens/panel_menu.h"

#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "screens/levels_progress.h"
#include "screens/main_canvas_manager.h"

namespace Main::UI {

void PanelMenu::Reflect(platform::TypeBuilder<PanelMenu>& type) {
    type.Base<Panel>()
        .Field("m_MainCanvasManager", &PanelMenu::m_MainCanvasManager)
        .Field("m_LevelsProgress", &PanelMenu::m_LevelsProgress)
        .Operation("StartGame", &PanelMenu::StartGame);
}

void PanelMenu::Show() {
    // The menu panel relies on being active in the scene: only the flag changes here.
    SetVisible(true);
    // Looked up while the reference is empty, then kept for later calls.
    if (!m_LevelsData) m_LevelsData = Engine::DI::DIContainer::GetAsSingle<Levels::ILevelsData>();
    if (!m_LevelsData) throw platform::NullReferenceException();
    // Runs on every Show(), so a repeated call relies on the strip to keep what it has built.
    m_LevelsProgress->Initialize(m_LevelsData);
}

void PanelMenu::StartGame() { m_MainCanvasManager->StartGame(); }

}  // namespace Main::UI
