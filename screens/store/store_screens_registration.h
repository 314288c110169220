#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the store screens: the market, its tabs and tiles, the opener and the shapes they draw.
void RegisterStoreScreens(platform::Registration& registration);

}  // namespace gripling
