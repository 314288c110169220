#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the tween library's types and systems.
void RegisterTweenLibrary(Registration& registration);

}  // namespace platform
