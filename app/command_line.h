#pragma once
// The command line of `gripling`. Bad arguments give one line on stderr and exit code 2.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gripling {

struct CommandLine {
    bool headless = false;
    std::string scene;                  // empty: the game's first scene (Loading), else the first playable scene
    std::optional<int> level;           // testing mode on that level (1 is the first)
    std::optional<int> frames;          // frames to run (headless default: 600, or the replay's length)
    std::optional<std::uint64_t> seed;  // headless runs default to 1
    std::filesystem::path dataDirectory;
    std::filesystem::path contentDirectory;
    int width = 540;
    int height = 960;
    std::filesystem::path screenshot;
    std::filesystem::path replay;
    std::filesystem::path record;
    std::filesystem::path audioOut;  // headless: the run's mixed sound as a 16-bit WAV
    std::filesystem::path trace;     // one JSON line per frame with every physics body (app/frame_trace.h)
    bool validate = false;
    bool bench = false;
    bool untilOutcome = false;  // headless: end a second after the level is won or lost
    bool watch = false;         // reload changed content while running (on by default in some windows)
    bool noWatch = false;       // never
};

struct ParseResult {
    std::optional<CommandLine> commandLine;  // empty: exit with `exitCode` (help and version give 0)
    int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace gripling
