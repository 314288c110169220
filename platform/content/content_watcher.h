#pragma once
// ContentWatcher: notices content files that changed on disk, for hot reload in a window. It polls: every Poll()
// walks the watched folders and compares each .json file's modification time and size with what it saw the last
// time, so it needs no thread and no operating-system service, and it costs one directory walk (a few hundred
// stats for the shipped content) per call. The caller decides how often to poll (a few times a second).
//
//   ContentWatcher watcher(contentDirectory);   // remembers the files as they are now
//   for (const auto& file : watcher.Poll()) ...  // added or changed since then
//
// A file caught half-written changes again when the writer finishes (its size or time moves on), so the next
// poll reports it once more. Removed files are forgotten; a file that comes back is reported as added.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

class ContentWatcher {
public:
    // The folders of the content that the asset database indexes.
    static const std::vector<std::string>& IndexedFolders();

    explicit ContentWatcher(std::filesystem::path contentDirectory,
                            std::vector<std::string> folders = IndexedFolders());

    // The .json files added or changed since the last poll (or since the watcher was made), sorted by path.
    std::vector<std::filesystem::path> Poll();

    // How many files the last walk saw.
    std::size_t WatchedFileCount() const { return m_Stamps.size(); }

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    std::map<std::filesystem::path, Stamp> Walk() const;

    std::filesystem::path m_ContentDirectory;
    std::vector<std::string> m_Folders;
    std::map<std::filesystem::path, Stamp> m_Stamps;
};

}  // namespace platform
