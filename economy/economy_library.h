#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the coin wallet, its record and its displays; the store, its record, its products and the skin
// choice it offers the creature.
void RegisterEconomyLibrary(platform::Registration& registration);

}  // namespace gripling
