#pragma once
// The engine's log: plain text lines at three levels, written to stderr and to a log file in the data folder.
// Tests install a capture to read what was logged.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Info, Warning, Error };

const char* LevelName(Level level);

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// How large the log file may grow: past maximumBytes it is renamed PATH.1 (older ones PATH.2 ...; `keptFiles` of
// them are kept) and a new one is started, at opening and while writing.
struct LogFileLimits {
    std::uint64_t maximumBytes = 1u << 20;
    int keptFiles = 3;
};
// Opens (appends to) the log file, never through a symbolic link; until then lines go to stderr only. An empty
// path closes it. Every line is written whole, on one line (control characters escaped, cut at 4000 bytes).
void OpenFile(const std::string& path, LogFileLimits limits = {});
// Error lines written since the program started (a run checks whether its start logged any).
std::uint64_t ErrorCount();
// Info lines to stderr can be silenced (headless benchmarks); warnings and errors always go to stderr.
void SetEchoInfo(bool echo);
// Warnings and errors to stderr can be silenced too, where a tool reads them from a capture instead (fuzzing).
void SetEchoProblems(bool echo);

// Records every line written while alive (nested captures each see every line).
class Capture {
public:
    struct Line {
        Level level;
        std::string text;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return m_Lines; }
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view fragment) const;
    void Clear() { m_Lines.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> m_Lines;
};

}  // namespace platform::log
