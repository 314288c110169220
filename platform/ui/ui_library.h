#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the ui library's types and systems.
void RegisterUiLibrary(Registration& registration);

}  // namespace platform
