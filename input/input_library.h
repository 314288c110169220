#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the input library's types and systems.
void RegisterInputLibrary(platform::Registration& registration);

}  // namespace gripling
