#pragma once
// --validate: loads every scene, template and data asset of a content folder and reports every error.
#include <filesystem>

#include "platform/scene/engine.h"

namespace gripling {

// Prints one line per error to stderr and a summary to stdout; returns the number of errors.
int ValidateContent(platform::EngineOptions options);

}  // namespace gripling
