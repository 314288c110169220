#pragma once
// Panel: a panel that is its scene object: Show() activates the object, Hide() deactivates it.
#include "platform/scene/component.h"
#include "screens/i_panel.h"

namespace Main::UI {

class Panel : public platform::Component, public virtual IPanel {
public:
    bool isVisible() const override { return m_IsVisible; }
    void Show() override;
    void Hide() override;

protected:
    void SetVisible(bool visible) { m_IsVisible = visible; }

private:
    bool m_IsVisible = false;
};

}  // namespace Main::UI
