#include "screens/screens_library.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterScreensLibrary(platform::Registration& registration) { (void)registration; }

}  // namespace gripling
