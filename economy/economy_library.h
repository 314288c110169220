#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the coin wallet, its record and its displays.
void RegisterEconomyLibrary(platform::Registration& registration);

}  // namespace gripling
