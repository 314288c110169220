#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the camera library's types and systems.
void RegisterCameraLibrary(Registration& registration);

}  // namespace platform
