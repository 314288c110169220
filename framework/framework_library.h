#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the framework library's types and systems.
void RegisterFrameworkLibrary(platform::Registration& registration);

}  // namespace gripling
