/*
 * Works out the absolute folder for saved data from an explicit option or, without one, from the
 * user's environment. FromProcess takes a snapshot of the environment, and the two-argument
 * ResolveDataDirectory applies the order of preference to that snapshot alone. The other overloads
 * choose which option and snapshot to pass to it. Nothing here touches the data folder on disk.
 */
#include "platform/save/data_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/save/save_error.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty stay distinct here; callers decide what an empty value means.
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no fixed limit, so a fallback size is used.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an account entry gives a return of 0 with `found` still null, so both are
    // checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    // Copied into a string because pw_dir points into `buffer`, which dies on return.
    return std::string(found->pw_dir);
}

}  // namespace

DataPathEnvironment DataPathEnvironment::FromProcess() {
    DataPathEnvironment environment;
    environment.xdgDataHome = Variable("XDG_DATA_HOME");
    environment.home = Variable("HOME");
    if (!environment.home || environment.home->empty()) environment.home = AccountHome();
    return environment;
}

std::filesystem::path ResolveDataDirectory(const std::filesystem::path& dataDirectoryOption,
                                           const DataPathEnvironment& environment) {
    // A relative option is taken from the working directory: "a/../b" run in /work gives /work/b.
    // The option names the data folder itself, so kApplicationFolderName is not appended.
    if (!dataDirectoryOption.empty()) return std::filesystem::absolute(dataDirectoryOption).lexically_normal();
    // An empty value is not absolute either, so it falls through to the home folder.
    if (environment.xdgDataHome && std::filesystem::path(*environment.xdgDataHome).is_absolute())
        return std::filesystem::path(*environment.xdgDataHome).lexically_normal() / kApplicationFolderName;
    if (environment.home && std::filesystem::path(*environment.home).is_absolute())
        return std::filesystem::path(*environment.home).lexically_normal() / ".local" / "share" /
               kApplicationFolderName;
    throw SaveError(
        "No folder for saved data: --data-dir is not given, XDG_DATA_HOME is not an absolute path and no home "
        "folder is known; pass --data-dir DIR.");
}

std::filesystem::path ResolveDataDirectory(const std::filesystem::path& dataDirectoryOption) {
    // With an option given, the environment cannot affect the result, so an empty snapshot is
    // enough.
    if (!dataDirectoryOption.empty()) return ResolveDataDirectory(dataDirectoryOption, DataPathEnvironment{});
    return ResolveDataDirectory(dataDirectoryOption, DataPathEnvironment::FromProcess());
}

std::filesystem::path PersistentDataPath(const Engine& engine) {
    return ResolveDataDirectory(engine.Options().dataDirectory);
}

std::filesystem::path PersistentDataPath() {
    if (Engine::HasCurrent()) return PersistentDataPath(Engine::Current());
    return ResolveDataDirectory({});
}

}  // namespace platform
