/*
 * Wraps a scene object so that showing or hiding it changes the text, the flag and the object's
 * active state together.
 */
#include "apps/adsview/window.h"

#include "platform/core/errors.h"
#include "platform/core/screen.h"
#include "platform/scene/engine.h"

namespace apps::adsview {

Window::Window(platform::GameObject* windowObject) {
    if (platform::IsGone(windowObject))
        throw platform::ArgumentNullException("The window's scene object has no value.");
    _windowObject = platform::Ref<platform::GameObject>(windowObject);
    platform::Engine::Current().DontDestroyOnLoad(*windowObject);
    _text = windowObject->AddComponent<GUIText>();
    // The division is done in whole pixels before the cast: a width of 1081 gives 540, not 540.5.
    const auto centreX = static_cast<float>(platform::Screen::Width() / 2);
    const auto centreY = static_cast<float>(platform::Screen::Height() / 2);
    // A rectangle of no size serves as a point: GUIText's middle-centre alignment places the text
    // around it.
    _text->Initialize(platform::GUIContent(), platform::Rect{centreX, centreY, 0, 0});
    // Needs _text and _windowObject, both set above.
    HideWindow();
}

void Window::ShowWindow(const std::string& placementName) {
    _text->SetText(placementName);
    m_IsEnable = true;
    _windowObject->SetActive(true);
}

void Window::HideWindow() {
    _text->SetText("");
    m_IsEnable = false;
    _windowObject->SetActive(false);
}

}  // namespace apps::adsview
