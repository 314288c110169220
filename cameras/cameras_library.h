#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the cameras library's types and systems.
void RegisterCamerasLibrary(platform::Registration& registration);

}  // namespace gripling
