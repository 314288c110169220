/*
 * Declares the one call that registers the level types for content.
 */
#pragma once
#include "platform/content/reflect.h"

namespace gripling {

void RegisterLevelsLibrary(platform::Registration& registration);

}  // namespace gripling
