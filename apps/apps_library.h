#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the apps library's types and systems.
void RegisterAppsLibrary(platform::Registration& registration);

}  // namespace gripling
