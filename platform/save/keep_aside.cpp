/*
 * Moves an unusable file to a free name beside it, so its bytes survive when a new file takes the
 * old name. The new name joins a UTC time stamp and a counter, which separates files set aside
 * within the same second.
 */
#include "platform/save/keep_aside.h"

#include <ctime>
#include <system_error>

namespace platform {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

std::optional<std::filesystem::path> KeepFileAside(const std::filesystem::path& file, std::string& failure) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp() + "-";
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path aside = stem + std::to_string(attempt);
        std::error_code error;
        // rename would replace an existing file, so taken names are skipped. symlink_status does
        // not follow links, so a dangling link also counts as taken.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(file, aside, error);
        if (!error) return aside;
        // A failed rename ends the search at once; only a taken name moves on to the next number.
        failure = error.message();
        return std::nullopt;
    }
    failure = "no free name to keep it under";
    return std::nullopt;
}

}  // namespace platform
