/*
 * Detects changed files by comparing snapshots of path, write time and size. The constructor takes
 * the first with Walk; each Poll takes another, collects the paths that are new or whose stamp
 * differs, and keeps it as the next baseline. File contents are not read, so an edit that leaves
 * both time and size as they were goes unreported.
 */
#include "platform/content/content_watcher.h"

namespace platform {

namespace fs = std::filesystem;

const std::vector<std::string>& ContentWatcher::IndexedFolders() {
    static const std::vector<std::string> folders = {"scenes", "templates", "data", "settings", "resources"};
    return folders;
}

// m_Stamps must stay declared after the other two members, since Walk reads both while it is being
// initialised.
ContentWatcher::ContentWatcher(fs::path contentDirectory, std::vector<std::string> folders)
    : m_ContentDirectory(std::move(contentDirectory)), m_Folders(std::move(folders)), m_Stamps(Walk()) {}

std::map<fs::path, ContentWatcher::Stamp> ContentWatcher::Walk() const {
    std::map<fs::path, Stamp> stamps;
    // Joining a folder to an empty path gives a relative one, such as "scenes", which would walk
    // the working directory.
    if (m_ContentDirectory.empty()) return stamps;
    for (const auto& folder : m_Folders) {
        std::error_code error;
        const fs::path root = m_ContentDirectory / folder;
        if (!fs::is_directory(root, error)) continue;
        // A file that goes while the walk runs is skipped, not an error: it is seen (or missed) by the next one.
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (it->path().extension() != ".json") continue;
            std::error_code statError;
            if (!it->is_regular_file(statError) || statError) continue;
            Stamp stamp;
            stamp.time = fs::last_write_time(it->path(), statError);
            // Left out of this snapshot, the file counts as added once it can be read again, even
            // if unchanged.
            if (statError) continue;
            stamp.size = fs::file_size(it->path(), statError);
            if (statError) continue;
            stamps.emplace(it->path(), stamp);
        }
    }
    return stamps;
}

std::vector<fs::path> ContentWatcher::Poll() {
    std::map<fs::path, Stamp> now = Walk();
    std::vector<fs::path> changed;
    for (const auto& [file, stamp] : now) {
        auto before = m_Stamps.find(file);
        if (before == m_Stamps.end() || !(before->second == stamp)) changed.push_back(file);
    }
    m_Stamps = std::move(now);
    return changed;  // sorted: the map is
}

}  // namespace platform
