#pragma once
// Where persistent data (saves, preferences, logs) lives:
//   1. the --data-dir option (EngineOptions::dataDirectory) when given;
//   2. else $XDG_DATA_HOME/gripling, when XDG_DATA_HOME is set to an absolute path (relative values are ignored,
//      as the XDG base-directory rules ask);
//   3. else $HOME/.local/share/gripling (HOME falls back to the account's home folder).
// The folder is not created here; the first save creates it.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class Engine;

// The parts of the process environment the resolution reads (separate so the rules can be tested).
struct DataPathEnvironment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    static DataPathEnvironment FromProcess();
};

inline constexpr const char* kApplicationFolderName = "gripling";

// Throws SaveError when nothing gives a folder (no option, no usable XDG_DATA_HOME, no home folder).
std::filesystem::path ResolveDataDirectory(const std::filesystem::path& dataDirectoryOption,
                                           const DataPathEnvironment& environment);
std::filesystem::path ResolveDataDirectory(const std::filesystem::path& dataDirectoryOption);

// The data folder of `engine` (its dataDirectory option, else the environment's).
std::filesystem::path PersistentDataPath(const Engine& engine);
// The data folder of the current engine; without one, the environment's.
std::filesystem::path PersistentDataPath();

}  // namespace platform
