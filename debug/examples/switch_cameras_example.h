#pragma once
// SwitchCamerasExample: hands the level start and the loss to its LevelsLogic, which switches the cameras.
// The logic is subscribed while the component is enabled (and so never outlives it in the lists).
//
// Content: {"type": "SwitchCamerasExample",
//           "_controllerViewCamera": {"_startViewTag": "OnStart", "_loseView": {"m_Tag": "Lose", ...}}}
#include "debug/examples/levels_logic.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Examples {

class SwitchCamerasExample : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<SwitchCamerasExample>& type);

    void OnEnable() override;
    void OnDisable() override;

    const LevelsLogic& controllerViewCamera() const { return _controllerViewCamera; }

private:
    LevelsLogic _controllerViewCamera;
};

}  // namespace Examples
