#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the level objects' types.
void RegisterLevelObjectsLibrary(platform::Registration& registration);

}  // namespace gripling
