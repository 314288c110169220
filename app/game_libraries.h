#pragma once
// The game's list of registration functions, run after the platform's (platform/runtime/engine_startup.h).
#include <span>

#include "platform/content/reflect.h"

namespace gripling {

// Bottom up: a library after the ones it builds on.
std::span<const platform::LibraryRegistration> GameLibraries();

}  // namespace gripling
