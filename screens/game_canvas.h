#pragma once
// GameCanvas: keeps the panels it has shown, in the order shown, and switches from the last panel to the next.
// A null (or destroyed) panel given to ShowPanel, HidePanel or SwitchPanel is a null-reference error and
// changes nothing.
#include <vector>

#include "platform/scene/component.h"
#include "screens/i_game_canvas.h"

namespace Engine::UI {

class GameCanvas : public platform::Component, public virtual IGameCanvas {
public:
    platform::Ref<IPanel> lastPanel() const override { return m_LastPanel; }
    // Shows a panel that is not visible yet and appends it to the shown list.
    void ShowPanel(platform::Ref<IPanel> panel) override;
    // Hides a visible panel and takes it off the list; a hidden one is left alone.
    void HidePanel(platform::Ref<IPanel> panel) override;
    // Hides every listed panel still there and empties the list; the last panel stays as it was.
    void HideAllPanels() override;
    // Hides the last panel, then shows `switchToPanel` and makes it the last one.
    void SwitchPanel(platform::Ref<IPanel> switchToPanel);

    // The panels shown through this canvas and not hidden through it since, in the order shown.
    const std::vector<platform::Ref<IPanel>>& showingPanels() const { return m_ShowingPanels; }

protected:
    std::vector<platform::Ref<IPanel>> m_ShowingPanels;

private:
    platform::Ref<IPanel> m_LastPanel;
};

}  // namespace Engine::UI
