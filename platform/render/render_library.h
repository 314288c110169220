#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the render library's types and systems.
void RegisterRenderLibrary(Registration& registration);

}  // namespace platform
