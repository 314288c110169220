#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the physics library's types and systems.
void RegisterPhysicsLibrary(Registration& registration);

}  // namespace platform
