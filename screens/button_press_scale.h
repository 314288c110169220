#pragma once
// ButtonPressScale: a button's pressed look in size: while the button on the same object is held under the
// pointer its object shrinks to `_pressedScale` of its authored size, and springs back when let go (the
// button's own tint darkens it meanwhile).
//
// Content: {"type": "ButtonPressScale", "_pressedScale": 0.92}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace Main::UI {

class ButtonPressScale : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<ButtonPressScale>& type);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    float _pressedScale = 0.92f;
    platform::Ref<platform::Button> m_Button;
    platform::Vector3 m_Scale{1.0f};
    bool m_Shrunk = false;
};

}  // namespace Main::UI
