#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the render library's types and systems.
void RegisterRenderLibrary(Registration& registration);

}  // namespace platform
