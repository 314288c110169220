/*
 * Registers the camera component types under the names that content uses in its "type" field.
 */
#include "platform/camera/camera_library.h"

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/registration.h"

namespace platform {

void RegisterCameraLibrary(Registration& registration) {
    registration.Type<CameraBrain>("CameraBrain");
    registration.Type<VirtualCamera>("VirtualCamera");
}

}  // namespace platform
