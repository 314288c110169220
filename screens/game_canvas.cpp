/*
 * Shows and hides panels while recording those it showed itself. SwitchPanel is built on the other
 * two operations: it hides the remembered panel, then remembers and shows the next.
 */
#include "screens/game_canvas.h"

#include <algorithm>

#include "platform/core/errors.h"

namespace Engine::UI {
namespace {

void RequirePanel(const platform::Ref<IPanel>& panel) {
    if (panel.IsGone()) throw platform::NullReferenceException();
}

}  // namespace

void GameCanvas::ShowPanel(platform::Ref<IPanel> panel) {
    RequirePanel(panel);
    // A panel made visible by other means is not listed, so HideAllPanels does not reach it.
    if (panel->isVisible()) return;
    panel->Show();
    m_ShowingPanels.push_back(std::move(panel));
}

void GameCanvas::HidePanel(platform::Ref<IPanel> panel) {
    RequirePanel(panel);
    if (!panel->isVisible()) return;
    panel->Hide();
    // One entry goes, the first: a panel that hid itself and was shown again is listed twice.
    const auto shown = std::find(m_ShowingPanels.begin(), m_ShowingPanels.end(), panel);
    if (shown != m_ShowingPanels.end()) m_ShowingPanels.erase(shown);
}

void GameCanvas::HideAllPanels() {
    for (auto& panel : m_ShowingPanels)
        if (!panel.IsGone()) panel->Hide();
    m_ShowingPanels.clear();
}

void GameCanvas::SwitchPanel(platform::Ref<IPanel> switchToPanel) {
    RequirePanel(switchToPanel);
    if (!m_LastPanel.IsGone()) HidePanel(m_LastPanel);
    // Remembered before the reference is moved away below. Switching to the current last panel
    // hides it and shows it again.
    m_LastPanel = switchToPanel;
    ShowPanel(std::move(switchToPanel));
}

}  // namespace Engine::UI
