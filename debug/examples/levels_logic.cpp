/*
 * Turns level notifications into camera switches, looking up the camera registry at each one.
 */
#include "debug/examples/levels_logic.h"

#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"

namespace Examples {

using Engine::DI::DIContainer;

void LevelsLogic::Reflect(platform::TypeBuilder<LevelsLogic>& type) {
    type.Field("_startViewTag", &LevelsLogic::_startViewTag).Field("_loseView", &LevelsLogic::_loseView);
}

void LevelsLogic::LevelStarted() {
    virtualCamerasManager = DIContainer::GetAsSingle<Engine::Camera::IVirtualCamerasManager>();
    virtualCamerasManager->SwitchTo(_startViewTag);
}

void LevelsLogic::LevelFailed() {
    // Fetched again, so a loss does not depend on LevelStarted having run first. The result is
    // used untested, so the registry must be bound.
    virtualCamerasManager = DIContainer::GetAsSingle<Engine::Camera::IVirtualCamerasManager>();
    virtualCamerasManager->AddCameraViewAndSwitch(_loseView);
}

}  // namespace Examples
