/*
 * Ties each type of the library to the name that content uses for it, which need not follow the
 * C++ namespace: CameraFraming goes without one, while CameraView is registered with dots.
 */
#include "cameras/cameras_library.h"

#include "cameras/camera_framing.h"
#include "cameras/camera_target_control.h"
#include "cameras/camera_view.h"
#include "cameras/controller_virtual_cameras.h"
#include "cameras/virtual_cameras_manager.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterCamerasLibrary(platform::Registration& registration) {
    registration.Type<Engine::Camera::CameraFraming>("CameraFraming");
    registration.Type<CameraTargetControl>("CameraTargetControl");
    // A plain record, not a component.
    registration.Type<Engine::Camera::CameraView>("Engine.Camera.CameraView");
    registration.Type<Engine::Camera::ControllerVirtualCameras>("ControllerVirtualCameras");
    registration.Type<Engine::Camera::VirtualCamerasManager>("VirtualCamerasManager");
}

}  // namespace gripling
