#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the tween library's types and systems.
void RegisterTweenLibrary(Registration& registration);

}  // namespace platform
