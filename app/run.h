#pragma once
// One run of the game from a parsed command line: returns the process exit code.
#include "app/command_line.h"

namespace gripling {

int Run(const CommandLine& line);

}  // namespace gripling
