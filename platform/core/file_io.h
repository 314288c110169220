#pragma once
// Reading and writing whole files that come from or go to outside the program (content, saves, replays,
// recordings, screenshots, sound).
//
// ReadWholeFile reads regular files only, up to a size limit: a FIFO, a device such as /dev/zero or a folder
// given where a file belongs fails at once instead of blocking or eating memory.
//
// WriteFileAtomically writes a temporary file of its own beside the target (NAME.tmp-<process>-<n>, created
// exclusively, so two writers never share one and a folder of that name is stepped around), flushes it to the
// disk, renames it over the target and flushes the folder. A crash at any point leaves either the old file or
// the new one, never a mix; a temporary left by a process that died is removed by the next write of that file.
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
    bool tooLarge = false;  // when Failed because of the size limit
};

// Reads a whole regular file of at most `maximumBytes`.
FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maximumBytes);

// Reads a whole regular file of at most `maximumBytes`; throws FileError "FILE: cannot be read (why)" otherwise.
std::string ReadWholeFileOrThrow(const std::filesystem::path& file, std::size_t maximumBytes,
                                 const std::string& displayName);

// Throws FileError naming the file and the cause on any failure, leaving the old file untouched and no temporary
// file behind. Missing parent folders are made when asked, else they are a failure.
enum class MissingFolders { Fail, Create };
void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         MissingFolders missingFolders = MissingFolders::Fail);

// Whether `name` (a file name) is one of WriteFileAtomically's temporary files for the file named `target`.
bool IsTemporaryFileOf(const std::string& name, const std::string& target);

// Called after the temporary file is flushed and before the rename (tests use it to interrupt a write).
// An empty function removes the hook.
using BeforeReplaceHook = std::function<void(const std::filesystem::path& temporary, const std::filesystem::path& file)>;
void SetBeforeReplaceHook(BeforeReplaceHook hook);

// Called after each successful write, once the new file is in place (the browser build carries saves to its
// persistent storage from here). An empty function removes the hook.
using AfterWriteHook = std::function<void(const std::filesystem::path& file)>;
void SetAfterWriteHook(AfterWriteHook hook);

}  // namespace platform
