#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the gui library's types and systems.
void RegisterGuiLibrary(Registration& registration);

}  // namespace platform
