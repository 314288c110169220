#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the debug library's types and systems.
void RegisterDebugLibrary(platform::Registration& registration);

}  // namespace gripling
