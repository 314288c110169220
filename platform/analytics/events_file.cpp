/*
 * Appends lines to a size-limited file through a raw descriptor and keeps m_Size in step with the
 * file's length. Append is the entry point: it reopens the file if needed, rotates when the line
 * would not fit, then writes. Opening checks the file type and repairs the tail before anything is
 * added. A failure leaves the object usable, because the next Append tries to open again.
 */
#include "platform/analytics/events_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace platform::analytics {
namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Writes all of `data` at the end of the file; returns false (errno set) when the system refuses part of it.
bool WriteAll(int descriptor, const char* data, std::size_t size) {
    // A single write may accept fewer bytes than asked, so the loop goes on with the rest.
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            // A signal interrupted the call before anything was written; trying again is enough.
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            // A result of 0 sets no errno and could repeat forever, so it is turned into an I/O
            // error.
            errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

EventsFile::EventsFile(EventsFileOptions options) : m_Options(std::move(options)) {
    // Rotate numbers its files from this count, so a negative one is treated as 0.
    if (m_Options.keptFiles < 0) m_Options.keptFiles = 0;
    Open();
}

EventsFile::~EventsFile() { Close(); }

std::filesystem::path EventsFile::RotatedPath(int n) const {
    return std::filesystem::path(m_Options.path.string() + "." + std::to_string(n));
}

// One flag serves every kind of failure: after the first warning, later ones from this object stay
// quiet, so a full disk does not log once per event.
void EventsFile::WarnOnce(const std::string& message) {
    if (m_Warned) return;
    m_Warned = true;
    log::Warning("analytics: " + message);
}

bool EventsFile::Open() {
    Close();
    std::error_code error;
    if (m_Options.path.has_parent_path()) std::filesystem::create_directories(m_Options.path.parent_path(), error);
    if (error) {
        WarnOnce("cannot create the folder of " + m_Options.path.string() + ": " + error.message());
        return false;
    }
    // Never through a symbolic link: opening one would append to (and repairing would cut) whatever it points at.
    m_Descriptor = ::open(m_Options.path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // The file is opened for reading as well because RepairTornTail uses pread, and without
    // blocking so that a pipe at this path cannot hold up the game before the type check below
    // refuses it.
    if (m_Descriptor < 0) {
        WarnOnce("cannot open " + m_Options.path.string() + ": " +
                 (errno == ELOOP ? std::string("it is a symbolic link") : ErrorText(errno)));
        return false;
    }
    struct stat status {};
    if (::fstat(m_Descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        WarnOnce(m_Options.path.string() + " is not a regular file");
        Close();
        return false;
    }
    // RepairTornTail works from this size, so it has to be set first.
    m_Size = static_cast<std::uint64_t>(status.st_size);
    if (!RepairTornTail()) {
        Close();
        return false;
    }
    return true;
}

void EventsFile::Close() {
    if (m_Descriptor >= 0) ::close(m_Descriptor);
    m_Descriptor = -1;
    m_Size = 0;
}

bool EventsFile::RepairTornTail() {
    if (m_Size == 0) return true;
    // Only the last byte is read for a file that ends properly, so the usual open stays cheap.
    char last = '\n';
    if (::pread(m_Descriptor, &last, 1, static_cast<off_t>(m_Size - 1)) != 1) {
        WarnOnce("cannot read " + m_Options.path.string() + ": " + ErrorText(errno));
        return false;
    }
    if (last == '\n') return true;

    // Walk back in blocks to the last newline; everything after it is the torn line.
    std::uint64_t keep = 0;
    // For "ab", newline, "cd" the size is 5, the newline is found at i = 3 and keep becomes 3,
    // which cuts 2 bytes. If no newline exists at all, keep stays 0 and the file is emptied.
    std::vector<char> block(4096);
    std::uint64_t end = m_Size;
    while (end > 0 && keep == 0) {
        const std::uint64_t begin = end > block.size() ? end - block.size() : 0;
        const auto length = static_cast<std::size_t>(end - begin);
        if (::pread(m_Descriptor, block.data(), length, static_cast<off_t>(begin)) != static_cast<ssize_t>(length)) {
            WarnOnce("cannot read " + m_Options.path.string() + ": " + ErrorText(errno));
            return false;
        }
        for (std::size_t i = length; i > 0; --i)
            if (block[i - 1] == '\n') {
                keep = begin + i;
                break;
            }
        end = begin;
    }
    if (::ftruncate(m_Descriptor, static_cast<off_t>(keep)) != 0) {
        WarnOnce("cannot repair " + m_Options.path.string() + ": " + ErrorText(errno));
        return false;
    }
    // Logged directly rather than through WarnOnce, so lost data is reported even after an earlier
    // warning.
    log::Warning("analytics: dropped " + std::to_string(m_Size - keep) + " bytes of an unfinished line at the end of " +
                 m_Options.path.string());
    m_Size = keep;
    return true;
}

bool EventsFile::Rotate() {
    Close();
    std::error_code error;
    if (m_Options.keptFiles == 0) {
        std::filesystem::remove(m_Options.path, error);
    } else {
        std::filesystem::remove(RotatedPath(m_Options.keptFiles), error);
        // Runs from the oldest to the newest so that no rename lands on a file still to be moved.
        // With keptFiles 3, ".3" is removed, ".2" becomes ".3", ".1" becomes ".2", and then the
        // current file becomes ".1".
        for (int n = m_Options.keptFiles - 1; n >= 1; --n) {
            error.clear();
            if (std::filesystem::exists(RotatedPath(n), error))
                std::filesystem::rename(RotatedPath(n), RotatedPath(n + 1), error);
        }
        // Cleared so that the warning below is about moving the current file, not about a gap
        // among the older ones.
        error.clear();
        std::filesystem::rename(m_Options.path, RotatedPath(1), error);
    }
    if (error) WarnOnce("cannot rotate " + m_Options.path.string() + ": " + error.message());
    // Reached whether or not the move worked, so a failed rotation still leaves a file to append
    // to.
    return Open();
}

bool EventsFile::Append(std::string_view line) {
    if (line.find('\n') != std::string_view::npos) {
        WarnOnce("refused a line with a newline in it");
        return false;
    }
    if (!IsOpen() && !Open()) return false;
    const std::uint64_t lineBytes = line.size() + 1;
    // With a limit of 100 and 90 bytes in the file, a line of 9 characters fits exactly and one of
    // 10 rotates first. An empty file is never rotated, so a line longer than the limit is still
    // written, alone at the start of its file.
    if (m_Size > 0 && m_Size + lineBytes > m_Options.maximumBytes && !Rotate()) return false;

    std::string whole;
    whole.reserve(lineBytes);
    whole.append(line);
    whole.push_back('\n');
    const std::uint64_t sizeBefore = m_Size;
    if (!WriteAll(m_Descriptor, whole.data(), whole.size())) {
        WarnOnce("cannot write to " + m_Options.path.string() + ": " + ErrorText(errno));
        // Whatever part of the line got out is cut off again, so the file keeps whole lines only.
        if (::ftruncate(m_Descriptor, static_cast<off_t>(sizeBefore)) != 0) Close();
        // m_Size was not advanced, so it still matches the file after the cut. If the cut failed,
        // the file is now closed, and the next Append goes through Open and its tail repair.
        return false;
    }
    m_Size += lineBytes;
    return true;
}

}  // namespace platform::analytics
