#pragma once
// Window: one ads window, a scene object kept across scene loads whose GUI elements draw while it is shown.
// Making one adds a centred text (the placement while shown) at the screen's centre and hides the window.
// Windows are shown and hidden, never destroyed by the layer.
#include <string>

#include "apps/adsview/gui_text.h"
#include "platform/core/ref.h"
#include "platform/scene/game_object.h"

namespace apps::adsview {

class Window {
public:
    // A missing scene object is a null-argument error. The object must be a root object.
    explicit Window(platform::GameObject* windowObject);

    // The text shows `placementName`; the scene object is activated.
    void ShowWindow(const std::string& placementName = "");
    // The text is cleared; the scene object is deactivated (it draws nothing).
    void HideWindow();

    bool isEnable() const { return m_IsEnable; }
    const platform::Ref<platform::GameObject>& windowObject() const { return _windowObject; }
    const platform::Ref<GUIText>& text() const { return _text; }

private:
    bool m_IsEnable = false;
    platform::Ref<GUIText> _text;
    platform::Ref<platform::GameObject> _windowObject;
};

}  // namespace apps::adsview
