#pragma once
// Whole-file reads and crash-safe whole-file writes for save files.
//
// WriteFileAtomically writes NAME.tmp beside the target, flushes it to the disk (fsync), renames it over the
// target and flushes the folder. A crash at any point leaves either the old file or the new one, never a mix;
// a stray NAME.tmp left by a crash is simply overwritten by the next save.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct FileReadResult {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string contents;  // when Read
    std::string error;     // when Failed: what went wrong, e.g. "Permission denied"
};

// Reads a whole file; files larger than `maximumBytes` fail with "larger than N bytes".
FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maximumBytes);

// Creates missing parent folders; throws SaveError naming the file and the cause on any failure, leaving the
// old file untouched and no temporary file behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

// The temporary file WriteFileAtomically uses for `file`.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

// Called after the temporary file is flushed and before the rename (tests use it to interrupt a save).
// An empty function removes the hook.
using BeforeReplaceHook = std::function<void(const std::filesystem::path& temporary, const std::filesystem::path& file)>;
void SetBeforeReplaceHook(BeforeReplaceHook hook);

// Called after each successful write, once the new file is in place (the browser build carries the file to
// its persistent storage from here). An empty function removes the hook.
using AfterWriteHook = std::function<void(const std::filesystem::path& file)>;
void SetAfterWriteHook(AfterWriteHook hook);

}  // namespace platform
