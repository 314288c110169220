/*
 * Runs a command line through popen and collects its standard output until end of file. The pipe
 * is closed only after that, because pclose waits for the command and returns its status.
 */
#include "tests/support/shell_command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace gripling::test {

ShellOutcome RunShellCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 1024> buffer{};
    while (pipe && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace gripling::test
