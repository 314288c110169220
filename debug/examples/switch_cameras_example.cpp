#include "debug/examples/switch_cameras_example.h"

#include "framework/states/game_statue.h"
#include "platform/content/type_builder.h"

namespace Examples {

void SwitchCamerasExample::Reflect(platform::TypeBuilder<SwitchCamerasExample>& type) {
    type.Field("_controllerViewCamera", &SwitchCamerasExample::_controllerViewCamera);
}

// The lists hold the logic by address: it lives in this component, which always leaves them when it is disabled
// (destruction disables first).
void SwitchCamerasExample::OnEnable() {
    Engine::GameStatue<Engine::ILevelStarted>::Subscribe(platform::Ref<Engine::ILevelStarted>(&_controllerViewCamera));
    Engine::GameStatue<Engine::ILevelFailed>::Subscribe(platform::Ref<Engine::ILevelFailed>(&_controllerViewCamera));
}

void SwitchCamerasExample::OnDisable() {
    Engine::GameStatue<Engine::ILevelStarted>::Unsubscribe(platform::Ref<Engine::ILevelStarted>(&_controllerViewCamera));
    Engine::GameStatue<Engine::ILevelFailed>::Unsubscribe(platform::Ref<Engine::ILevelFailed>(&_controllerViewCamera));
}

}  // namespace Examples
