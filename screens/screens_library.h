#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the panels and the canvas manager, the level strip, the switches and the settings view, and the
// screens' looks (round images, icons, text shadows, entrances, pressed sizes).
void RegisterScreensLibrary(platform::Registration& registration);

}  // namespace gripling
