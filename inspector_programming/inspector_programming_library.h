#pragma once
#include "platform/content/reflect.h"

namespace gripling {

// Registers the executors and their actions.
void RegisterInspectorProgrammingLibrary(platform::Registration& registration);

}  // namespace gripling
