#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the pointer input library's types and systems.
void RegisterPointerInputLibrary(Registration& registration);

}  // namespace platform
