#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the gui library's types and systems.
void RegisterGuiLibrary(Registration& registration);

}  // namespace platform
