#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers the animation library's types and systems.
void RegisterAnimationLibrary(Registration& registration);

}  // namespace platform
