#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the pointer input library's types and systems.
void RegisterPointerInputLibrary(Registration& registration);

}  // namespace platform
