#pragma once
// Panel: a panel that is its scene object: Show() activates the object, Hide() deactivates it. Only panels
// change isVisible; Show and Hide are operations buttons can be wired to.
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "screens/i_panel.h"

namespace Main::UI {

class Panel : public platform::Component, public virtual IPanel {
public:
    static void Reflect(platform::TypeBuilder<Panel>& type);

    bool isVisible() const override { return m_IsVisible; }
    void Show() override;
    void Hide() override;

protected:
    // Only the kinds of panel are made.
    Panel() = default;

    void SetVisible(bool visible) { m_IsVisible = visible; }

private:
    bool m_IsVisible = false;
};

}  // namespace Main::UI
