#include "screens/screens_library.h"
#include "platform/content/registration.h"
#include "screens/store/store_screens_registration.h"

namespace gripling {

void RegisterScreensLibrary(platform::Registration& registration) { RegisterStoreScreens(registration); }

}  // namespace gripling
