#pragma once
// One game per data folder. Two runs saving into one folder would overwrite each other's records, so a run holds
// an exclusive lock on DATA/gripling.lock (flock, released by the system when the process ends, however it ends)
// for as long as it lives, and a second run is refused with a clear message.
#include <filesystem>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "gripling.lock";

    // Creates the folder when it is missing and takes the lock. Throws SaveError naming the folder when it cannot
    // be used (a file in its place, no permission to write) or another run holds it.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int m_Descriptor = -1;
};

}  // namespace platform
