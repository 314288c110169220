#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the camera library's types and systems.
void RegisterCameraLibrary(Registration& registration);

}  // namespace platform
