#include "screens/panel.h"

#include "platform/scene/game_object.h"

namespace Main::UI {

void Panel::Show() {
    m_IsVisible = true;
    gameObject().SetActive(true);
}

void Panel::Hide() {
    m_IsVisible = false;
    gameObject().SetActive(false);
}

}  // namespace Main::UI
