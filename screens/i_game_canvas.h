#pragma once
// IGameCanvas: switches the screen overlay from one panel to the next (DIContainer::GetAsSingle<IGameCanvas>()).
#include "platform/core/ref.h"
#include "screens/i_panel.h"

namespace Engine::UI {

class IGameCanvas {
public:
    virtual ~IGameCanvas() = default;

    // The panel most recently switched to; gone at start.
    virtual platform::Ref<IPanel> lastPanel() const = 0;
    virtual void ShowPanel(platform::Ref<IPanel> panel) = 0;
    virtual void HidePanel(platform::Ref<IPanel> panel) = 0;
    virtual void HideAllPanels() = 0;
};

}  // namespace Engine::UI
