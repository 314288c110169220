#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the character library's types and systems.
void RegisterCharacterLibrary(platform::Registration& registration);

}  // namespace gripling
