/*
 * Installs the factory through which an engine setup gets a TweenSystem of its own.
 */
#include "platform/tween/tween_library.h"

#include "platform/content/registration.h"
#include "platform/tween/tween_system.h"

namespace platform {

void RegisterTweenLibrary(Registration& registration) {
    registration.Setup().tweens = [](Engine&) { return std::make_unique<TweenSystem>(); };
}

}  // namespace platform
