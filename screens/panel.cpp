/*
 * Keeps a visibility flag beside the object's active state. The flag is set first, so code run by
 * SetActive already sees the new value.
 */
#include "screens/panel.h"

#include "platform/content/type_builder.h"
#include "platform/scene/game_object.h"

namespace Main::UI {

void Panel::Reflect(platform::TypeBuilder<Panel>& type) {
    type.Operation("Show", &Panel::Show).Operation("Hide", &Panel::Hide);
}

void Panel::Show() {
    m_IsVisible = true;
    gameObject().SetActive(true);
}

void Panel::Hide() {
    m_IsVisible = false;
    gameObject().SetActive(false);
}

}  // namespace Main::UI
