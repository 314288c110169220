#pragma once
#include "platform/content/reflect.h"

namespace gripling {

void RegisterScreensLibrary(platform::Registration& registration);

}  // namespace gripling
