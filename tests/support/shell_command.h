#pragma once
// Running a command line through the shell from a test, as a user would type it.
//
//   const auto run = gripling::test::RunShellCommand(std::string(GRIPLING_BINARY) + " --headless 2>&1");
//   EXPECT_EQ(run.exitCode, 0) << run.output;
#include <string>

namespace gripling::test {

struct ShellOutcome {
    int exitCode;        // the command's exit status; -1 when it did not exit by itself (a signal) or never ran
    std::string output;  // what it wrote to its standard output (redirect 2>&1 in the command to have both)
};

ShellOutcome RunShellCommand(const std::string& command);

}  // namespace gripling::test
