#pragma once
// The game's own binary run as a user runs it, for the app tests (the target defines GRIPLING_BINARY).
#include <string>

#include "tests/support/shell_command.h"

namespace gripling::test {

// Runs the game with `arguments`, after the environment settings in `environment` ("NAME=value ..."); the
// output holds both what it prints and its error lines.
inline ShellOutcome RunGame(const std::string& arguments, const std::string& environment = "") {
    return RunShellCommand(environment + " " + std::string(GRIPLING_BINARY) + " " + arguments + " 2>&1");
}

}  // namespace gripling::test
