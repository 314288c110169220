#pragma once
// LevelsLogic: a plain object that hears the level start and the loss and moves the camera: at the start to the
// registered view tagged `_startViewTag`, at a loss to `_loseView` (added to the registry, then switched to).
// It reads the camera registry from the dependency container each time.
//
// Content (in place, as a field of a component): {"_startViewTag": "OnStart",
//   "_loseView": {"m_Tag": "Lose", "m_VirtualCamera": {"id": "loseRig"}}}
#include <string>

#include "cameras/camera_view.h"
#include "cameras/i_virtual_cameras_manager.h"
#include "framework/states/level_notifications.h"
#include "platform/content/reflect.h"
#include "platform/core/ref.h"

namespace Examples {

class LevelsLogic : public Engine::ILevelStarted, public Engine::ILevelFailed {
public:
    static void Reflect(platform::TypeBuilder<LevelsLogic>& type);

    void LevelStarted() override;
    void LevelFailed() override;

    platform::Ref<Engine::Camera::IVirtualCamerasManager> virtualCamerasManager;
    std::string _startViewTag = "OnStart";
    platform::Ref<Engine::Camera::CameraView> _loseView;
};

}  // namespace Examples
