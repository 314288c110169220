#pragma once
// A file that cannot be used, renamed out of the way to NAME.corrupt-<UTC time>-<n> (the first n whose name is
// free, up to 1000), so that a player's broken record is kept for a look instead of written over.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The name the file now has; nothing when no name was free or the rename failed, with the reason in `failure`.
std::optional<std::filesystem::path> KeepFileAside(const std::filesystem::path& file, std::string& failure);

}  // namespace platform
