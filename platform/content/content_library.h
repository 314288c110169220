#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the content library: the scene loader, and the names and orders of components for the scene layer.
void RegisterContentLibrary(Registration& registration);

}  // namespace platform
