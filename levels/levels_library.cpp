#include "levels/levels_library.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterLevelsLibrary(platform::Registration& registration) { (void)registration; }

}  // namespace gripling
