#pragma once
// EventsFile: an append-only file of text lines that a crash never leaves with a broken line and that never
// grows without bound.
//
// - Each line goes out with one write(2) of the whole line and its newline on a descriptor opened with
//   O_APPEND, so a killed process leaves whole lines only (the kernel keeps what was written).
// - Opening repairs a torn tail (power loss in the middle of a write): if the last byte is not a newline, the
//   file is cut back to just after its last newline.
// - A write that fails half way (disk full) is cut back the same way at once.
// - When a line would take the file past `maximumBytes`, the file is rotated first: "events.jsonl" becomes
//   "events.jsonl.1", ".1" becomes ".2" and so on; the oldest beyond `keptFiles` is removed.
// - The file is never opened through a symbolic link (it could point at any file of the user's).
// Failures to open or write are reported as warnings once and make Append return false; nothing throws.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::analytics {

struct EventsFileOptions {
    std::filesystem::path path;
    std::uint64_t maximumBytes = 1024 * 1024;
    int keptFiles = 3;  // rotated files kept beside the current one (0: the old file is dropped)
};

class EventsFile {
public:
    explicit EventsFile(EventsFileOptions options);
    ~EventsFile();
    EventsFile(const EventsFile&) = delete;
    EventsFile& operator=(const EventsFile&) = delete;

    bool IsOpen() const { return m_Descriptor >= 0; }
    const std::filesystem::path& Path() const { return m_Options.path; }
    // The size of the current file in bytes.
    std::uint64_t Size() const { return m_Size; }
    // The name of the n-th rotated file (n from 1, the newest).
    std::filesystem::path RotatedPath(int n) const;

    // Appends `line` and a newline. `line` must not contain a newline (it is refused).
    bool Append(std::string_view line);

private:
    bool Open();
    void Close();
    bool RepairTornTail();
    bool Rotate();
    void WarnOnce(const std::string& message);

    EventsFileOptions m_Options;
    int m_Descriptor = -1;
    std::uint64_t m_Size = 0;
    bool m_Warned = false;
};

}  // namespace platform::analytics
