#include "debug/debug_library.h"

#include "debug/fps_display.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterDebugLibrary(platform::Registration& registration) {
    registration.Type<Engine::ScreenDebug::FPSDisplay>("FPSDisplay");
}

}  // namespace gripling
