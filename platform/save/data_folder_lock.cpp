/*
 * Claims a data folder for one process by creating the folder if needed, opening a lock file
 * inside it and taking an exclusive flock without waiting. The open descriptor is the claim: the
 * constructor keeps it in m_Descriptor, and the destructor's close gives the lock up. The holder
 * writes its process number into the file so that a refused run can quote it.
 */
#include "platform/save/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/save/save_error.h"

namespace platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::string name = folder.string();
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        throw SaveError("the data folder " + name + " is a file, not a folder; pass another --data-dir");
    std::filesystem::create_directories(folder, error);
    if (error) throw SaveError("cannot create the data folder " + name + ": " + error.message());
    const std::filesystem::path file = folder / kFileName;
    // There is no O_TRUNC because the file may belong to a running holder, whose number is read
    // below. O_CLOEXEC keeps programs started by this process from inheriting the descriptor,
    // which would hold the flock after this process ends.
    m_Descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (m_Descriptor < 0)
        throw SaveError("cannot use the data folder " + name + " (" + std::strerror(errno) +
                        "); it must be a folder this user can write to");
    if (::flock(m_Descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close can overwrite errno.
        const int cause = errno;
        char holder[32] = {};
        const ssize_t read = ::pread(m_Descriptor, holder, sizeof holder - 1, 0);
        ::close(m_Descriptor);
        // The destructor does not run when a constructor throws, hence the close by hand.
        m_Descriptor = -1;
        if (cause == EWOULDBLOCK) {
            std::string process = read > 0 ? std::string(holder, static_cast<std::size_t>(read)) : std::string();
            if (process.find_first_not_of("0123456789") != std::string::npos) process.clear();  // not a number
            throw SaveError("another gripling" + (process.empty() ? std::string() : " (process " + process + ")") +
                            " is using the data folder " + name + "; close it or pass another --data-dir");
        }
        throw SaveError("cannot lock the data folder " + name + ": " + std::strerror(cause));
    }
    // The holder's process number, for the message a second run gets.
    const std::string pid = std::to_string(::getpid());
    // Emptied before writing: 987 written over an older 12345 would otherwise read as 98745.
    if (::ftruncate(m_Descriptor, 0) == 0 && ::pwrite(m_Descriptor, pid.data(), pid.size(), 0) < 0) {
        // Only the message loses the number; the lock holds.
    }
}

DataFolderLock::~DataFolderLock() {
    if (m_Descriptor >= 0) ::close(m_Descriptor);
}

}  // namespace platform
