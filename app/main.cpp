// gripling: the game's one executable. Plays in a window, or runs headless for tests, replays and benchmarks.
#include <iostream>

#include "app/command_line.h"
#include "app/run.h"

int main(int argc, char** argv) {
    const auto parsed = gripling::ParseCommandLine(argc, argv);
    if (!parsed.commandLine) return parsed.exitCode;
    try {
        return gripling::Run(*parsed.commandLine);
    } catch (const std::exception& error) {
        std::cerr << "gripling: " << error.what() << '\n';
        return 1;
    }
}
