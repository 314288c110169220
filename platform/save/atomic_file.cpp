/*
 * Reads save files whole and replaces them through a temporary sibling, so the target name is
 * touched only by the final rename. Reading reports its outcome in the result, while writing
 * throws SaveError. A write runs in a fixed order: folder, fresh temporary, contents, flush,
 * close, rename, folder flush. Two process-wide hooks run inside that sequence, one just before
 * the rename and one after the folder flush.
 */
#include "platform/save/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/save/save_error.h"

namespace platform {
namespace {

// Shared by every save in the process and not guarded by a lock, so set them while no other thread
// is writing.
BeforeReplaceHook s_BeforeReplace;
AfterWriteHook s_AfterWrite;

std::string ErrnoText(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what, int error) {
    throw SaveError(file.string() + ": " + what + ": " + ErrnoText(error));
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_Fd(fd) {}
    ~Descriptor() {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_Fd; }
    // Closes now and reports the result (a failed close can mean lost data).
    int Close() {
        const int result = ::close(m_Fd);
        // Marks the descriptor as closed even when close failed, so the destructor cannot close a
        // number that the system may have handed out again.
        m_Fd = -1;
        return result;
    }

private:
    int m_Fd;
};

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& temporary) {
    std::size_t written = 0;
    while (written < contents.size()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 are accepted, the next pass
        // offers the remaining 5904 from offset 4096.
        const ssize_t result = ::write(fd, contents.data() + written, contents.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            Fail(temporary, "cannot write", errno);
        }
        written += static_cast<std::size_t>(result);
    }
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is not worth failing a save.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maximumBytes) {
    FileReadResult result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return result;  // Missing
        result.status = FileReadResult::Status::Failed;
        result.error = ErrnoText(errno);
        return result;
    }
    Descriptor descriptor(fd);
    char buffer[16384];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            result.status = FileReadResult::Status::Failed;
            result.error = ErrnoText(errno);
            result.contents.clear();
            return result;
        }
        if (count == 0) break;
        // Checked before appending, so the contents never exceed the limit; a file of exactly that
        // size passes. With a limit of 20000, a 20001-byte file fails on going past it, and the
        // part already read is dropped.
        if (result.contents.size() + static_cast<std::size_t>(count) > maximumBytes) {
            result.status = FileReadResult::Status::Failed;
            result.error = "larger than " + std::to_string(maximumBytes) + " bytes";
            result.contents.clear();
            return result;
        }
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
    result.status = FileReadResult::Status::Read;
    return result;
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    // Appends to the full name, so "a.json" gives "a.json.tmp". Staying in the same folder keeps
    // the rename within one directory.
    temporary += ".tmp";
    return temporary;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent, and there is nothing to create.
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) throw SaveError(folder.string() + ": cannot create the folder: " + error.message());
    }
    const std::filesystem::path temporary = TemporaryFileFor(file);
    // A stray temporary (from a crash, or planted as a link) is removed first; O_EXCL then makes a fresh file.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) Fail(temporary, "cannot remove the old temporary file", errno);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) Fail(temporary, "cannot create", errno);
    try {
        Descriptor descriptor(fd);
        WriteAll(fd, contents, temporary);
        // The data must reach the disk before the rename, or a crash could leave the new name on
        // incomplete contents.
        if (::fsync(fd) != 0) Fail(temporary, "cannot flush to the disk", errno);
        if (descriptor.Close() != 0) Fail(temporary, "cannot close", errno);
        // An exception from this hook takes the same path as a failed write: the temporary is
        // removed and the target stays as it was.
        if (s_BeforeReplace) s_BeforeReplace(temporary, file);
        if (::rename(temporary.c_str(), file.c_str()) != 0) Fail(file, "cannot replace", errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(folder);
    // The replacement is already done here, so an exception from this hook reaches the caller with
    // the new file in place.
    if (s_AfterWrite) s_AfterWrite(file);
}

void SetBeforeReplaceHook(BeforeReplaceHook hook) { s_BeforeReplace = std::move(hook); }
void SetAfterWriteHook(AfterWriteHook hook) { s_AfterWrite = std::move(hook); }

}  // namespace platform
