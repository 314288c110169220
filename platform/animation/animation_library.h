#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers the animation library's types and systems.
void RegisterAnimationLibrary(Registration& registration);

}  // namespace platform
