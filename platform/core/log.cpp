/*
 * Turns each message into one escaped line and passes it in turn to stderr (if that echo is on),
 * the log file and the live captures. One process-wide state holds the descriptor, limits,
 * captures and error count, and every level goes through Write. The file part counts its own bytes
 * and rotates old logs by renaming; while no file is open the descriptor is -1 and lines still
 * reach the other outputs.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/core/message_text.h"

namespace platform::log {
namespace {

struct LogState {
    int file = -1;  // the log file, opened for appending; -1 when none
    std::string path;
    LogFileLimits limits;
    // Read once with fstat at opening, then counted up by AppendToFile.
    std::uint64_t size = 0;
    // Not owned: a Capture adds itself when built and removes itself when destroyed.
    std::vector<Capture*> captures;
    bool echoInfo = true;
    bool echoProblems = true;
    std::uint64_t errors = 0;
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

void CloseFile(LogState& state) {
    if (state.file >= 0) ::close(state.file);
    state.file = -1;
    state.size = 0;
}

std::string RotatedName(const std::string& path, int n) { return path + "." + std::to_string(n); }

// PATH.1 is the newest old log; the oldest beyond the kept number goes.
void Rotate(const std::string& path, int keptFiles) {
    if (keptFiles <= 0) {
        ::unlink(path.c_str());
        return;
    }
    ::unlink(RotatedName(path, keptFiles).c_str());
    // Runs from the oldest down so that no rename overwrites a log still to be moved: with
    // keptFiles 3, PATH.3 is deleted, .2 becomes .3, .1 becomes .2, and last PATH becomes .1.
    for (int n = keptFiles - 1; n >= 1; --n) ::rename(RotatedName(path, n).c_str(), RotatedName(path, n + 1).c_str());
    ::rename(path.c_str(), RotatedName(path, 1).c_str());
}

// Opens the log for appending, never through a symbolic link (it could point at any file of the user's).
// Returns an error text, or empty.
std::string Open(LogState& state) {
    CloseFile(state);
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no reader; O_NOFOLLOW makes a
    // symbolic link fail with ELOOP.
    const int fd = ::open(state.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    struct stat status {};
    // Tests the descriptor, not the path, so the file checked is the one written to.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return "not a regular file";
    }
    state.file = fd;
    state.size = static_cast<std::uint64_t>(status.st_size);
    return {};
}

void AppendToFile(LogState& state, const std::string& line) {
    if (state.file < 0) return;
    // An empty file takes even a line longer than the limit, since rotating would gain no room.
    // With a limit of 1000, 950 bytes held and a 60-byte line, 1010 is too many and the log
    // rotates first.
    if (state.size > 0 && state.size + line.size() > state.limits.maximumBytes) {
        CloseFile(state);
        Rotate(state.path, state.limits.keptFiles);
        if (!Open(state).empty()) return;
    }
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t result = ::write(state.file, line.data() + written, line.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) break;  // a full disk: the line is lost, the game goes on
        written += static_cast<std::size_t>(result);
    }
    state.size += written;
}

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

void Write(Level level, std::string_view message) {
    auto& state = State();
    // One line each, whatever the message quotes.
    const std::string text = OneLine(message, 4000);
    // Counted apart from the echo switches, so a silenced error still shows in ErrorCount.
    if (level == Level::Error) ++state.errors;
    if (level == Level::Info ? state.echoInfo : state.echoProblems) {
        std::cerr << LevelName(level) << ": " << text << '\n';
    }
    if (state.file >= 0) AppendToFile(state, std::string(LevelName(level)) + ": " + text + "\n");
    for (Capture* capture : state.captures) capture->m_Lines.push_back({level, text});
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

void OpenFile(const std::string& path, LogFileLimits limits) {
    auto& state = State();
    CloseFile(state);
    state.path = path;
    state.limits = limits;
    if (path.empty()) return;
    std::string problem = Open(state);
    // A log grown past its limit in earlier runs is rotated before this run adds to it.
    if (problem.empty() && state.size >= limits.maximumBytes) {
        CloseFile(state);
        Rotate(path, limits.keptFiles);
        problem = Open(state);
    }
    // The descriptor is -1 here, so this Warning does not come back to the file.
    if (!problem.empty()) Warning("cannot open the log file " + path + " (" + problem + "); logging to the terminal only");
}

std::uint64_t ErrorCount() { return State().errors; }

void SetEchoInfo(bool echo) { State().echoInfo = echo; }
void SetEchoProblems(bool echo) { State().echoProblems = echo; }

Capture::Capture() { State().captures.push_back(this); }
Capture::~Capture() {
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> Capture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : m_Lines) texts.push_back(line.text);
    return texts;
}

bool Capture::Contains(std::string_view fragment) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

}  // namespace platform::log
