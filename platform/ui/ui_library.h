#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the ui library's types and systems.
void RegisterUiLibrary(Registration& registration);

}  // namespace platform
