/*
 * Puts a factory into the registration's setup that builds a GuiSystem around the engine it is
 * handed.
 */
#include "platform/gui/gui_library.h"

#include "platform/content/registration.h"
#include "platform/gui/gui_system.h"

namespace platform {

void RegisterGuiLibrary(Registration& registration) {
    registration.Setup().gui = [](Engine& engine) { return std::make_unique<GuiSystem>(engine); };
}

}  // namespace platform
