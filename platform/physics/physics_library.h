#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the physics library's types and systems.
void RegisterPhysicsLibrary(Registration& registration);

}  // namespace platform
