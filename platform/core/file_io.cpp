/*
 * Reads whole files up to a size limit, and replaces files so that a reader finds either the old
 * contents or the new. A write goes to a temporary file beside the target, is flushed to the disk
 * and is then renamed over the target. The temporary's name carries the process id, by which a
 * later write of the same file recognises and deletes what a dead process left behind. Two
 * process-wide hooks, skipped when empty, run just before the rename and after the write.
 */
#include "platform/core/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/errors.h"

namespace platform {
namespace {

BeforeReplaceHook s_BeforeReplace;
AfterWriteHook s_AfterWrite;
// WriteFileAtomically builds names with this marker and WriterOf parses them; after a change,
// leftovers with the old marker are no longer recognised.
constexpr const char* kTemporaryMarker = ".tmp-";

std::string ErrnoText(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what, int error) {
    throw FileError(file.string() + ": " + what + ": " + ErrnoText(error));
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_Fd(fd) {}
    ~Descriptor() {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    // A copy would close the same number twice, the second time perhaps hitting a descriptor
    // opened since.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_Fd; }
    // Closes now and reports the result (a failed close can mean lost data).
    int Close() {
        const int result = ::close(m_Fd);
        // Cleared even when close fails: Linux releases the number anyway, and the destructor must
        // not close it again.
        m_Fd = -1;
        return result;
    }

private:
    int m_Fd;
};

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& temporary) {
    std::size_t written = 0;
    // write may take fewer bytes than asked: if 4 of 10 are taken, the next pass offers the other
    // 6.
    while (written < contents.size()) {
        const ssize_t result = ::write(fd, contents.data() + written, contents.size() - written);
        if (result < 0) {
            // A signal came before any byte was written, so the same piece is tried again.
            if (errno == EINTR) continue;
            Fail(temporary, "cannot write", errno);
        }
        // Without this, a write that takes nothing and reports no error would loop for ever.
        if (result == 0) Fail(temporary, "cannot write", EIO);
        written += static_cast<std::size_t>(result);
    }
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is not worth failing a write.
void SyncFolder(const std::filesystem::path& folder) {
    // An empty path comes from a bare file name, whose folder is the current one.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process that made a temporary file, from its name (NAME.tmp-<pid>-<n>), or 0.
pid_t WriterOf(const std::string& name, const std::string& target) {
    // For the target "save.json", "save.json.tmp-412-3" gives 412; "save.json.tmp-412" gives 0, as
    // a dash must follow the digits.
    const std::string prefix = target + kTemporaryMarker;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    pid_t pid = 0;
    // The bound on pid prevents overflow: the largest result is 99999999 * 10 + 9 = 999999999. A
    // longer number stops the loop on a digit instead of the dash and gives 0.
    std::size_t at = prefix.size();
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 100000000) pid = pid * 10 + (name[at++] - '0');
    return at < name.size() && name[at] == '-' ? pid : 0;
}

// Removes the temporary files of `file` whose writers are gone (a crash or kill in the middle of a write).
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    // A folder that cannot be listed just ends the clean-up; it does not fail the write.
    std::error_code error;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string target = file.filename().string();
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = WriterOf(name, target);
        if (writer <= 0 || writer == ::getpid()) continue;
        // Signal 0 sends nothing and asks whether the process exists. ESRCH alone means it is
        // gone; EPERM, for example, means it runs under another user.
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // that writer may still be at work
        std::error_code ignored;
        if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maximumBytes) {
    FileReadResult result;
    // Drops what was read so far, so a failed result carries no partial contents.
    auto failed = [&](std::string why) {
        result.status = FileReadResult::Status::Failed;
        result.error = std::move(why);
        result.contents.clear();
        return result;
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the descriptor is checked to be a regular file next.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT alone counts as missing; a denied permission, for example, is a failure.
        if (errno == ENOENT) return result;  // Missing
        return failed(ErrnoText(errno));
    }
    Descriptor descriptor(fd);
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0) return failed(ErrnoText(errno));
    if (S_ISDIR(status.st_mode)) return failed("a folder, not a file");
    if (!S_ISREG(status.st_mode)) return failed("not a regular file");
    const auto tooLarge = [&] {
        result.tooLarge = true;
        return failed("larger than " + std::to_string(maximumBytes) + " bytes");
    };
    // The limit itself is allowed: with 100, a file of 100 bytes passes and one of 101 does not.
    if (static_cast<std::uint64_t>(status.st_size) > maximumBytes) return tooLarge();
    result.contents.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return failed(ErrnoText(errno));
        }
        if (count == 0) break;
        // Checked again because the file can grow after fstat, and some files, such as those under
        // /proc, report size 0.
        if (result.contents.size() + static_cast<std::size_t>(count) > maximumBytes) return tooLarge();
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
    result.status = FileReadResult::Status::Read;
    return result;
}

std::string ReadWholeFileOrThrow(const std::filesystem::path& file, std::size_t maximumBytes,
                                 const std::string& displayName) {
    FileReadResult read = ReadWholeFile(file, maximumBytes);
    if (read.status == FileReadResult::Status::Missing) throw FileError(displayName + ": cannot be read (no such file)");
    if (read.status == FileReadResult::Status::Failed) throw FileError(displayName + ": cannot be read (" + read.error + ")");
    return std::move(read.contents);
}

// Judges by the name alone, so it is also true for a temporary still being written.
bool IsTemporaryFileOf(const std::string& name, const std::string& target) { return WriterOf(name, target) > 0; }

void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, MissingFolders missingFolders) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && missingFolders == MissingFolders::Create) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) throw FileError(folder.string() + ": cannot create the folder: " + error.message());
    }
    RemoveStaleTemporaries(file);
    // A name of our own: O_EXCL never opens what is already there (another writer's file, a planted link, a
    // folder), so on a clash the next number is tried.
    static unsigned s_Counter = 0;
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = file;
        // Stays in the target's folder because rename cannot cross file systems. In process 412
        // the first name for "save.json" is "save.json.tmp-412-1".
        temporary += kTemporaryMarker + std::to_string(::getpid()) + "-" + std::to_string(++s_Counter);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) Fail(temporary, "cannot create", errno);
    }
    if (fd < 0) Fail(temporary, "cannot create a temporary file (every name tried is taken)", EEXIST);
    try {
        Descriptor descriptor(fd);
        WriteAll(fd, contents, temporary);
        // The data must be on the disk before the rename; otherwise a crash could leave the
        // target's name on an incomplete file.
        if (::fsync(fd) != 0) Fail(temporary, "cannot flush to the disk", errno);
        if (descriptor.Close() != 0) Fail(temporary, "cannot close", errno);
        // If this hook throws, the temporary is deleted and the target keeps its old contents.
        if (s_BeforeReplace) s_BeforeReplace(temporary, file);
        if (::rename(temporary.c_str(), file.c_str()) != 0) Fail(file, "cannot replace", errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(folder);
    // The target is already replaced here, so an exception from this hook reaches the caller
    // although the new contents are in place.
    if (s_AfterWrite) s_AfterWrite(file);
}

void SetBeforeReplaceHook(BeforeReplaceHook hook) { s_BeforeReplace = std::move(hook); }
void SetAfterWriteHook(AfterWriteHook hook) { s_AfterWrite = std::move(hook); }

}  // namespace platform
