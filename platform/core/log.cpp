#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace platform::log {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    std::vector<Capture*> captures;
    bool echoInfo = true;
};

LogState& State() {
    static LogState state;
    return state;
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
    if (level != Level::Info || state.echoInfo) {
        std::cerr << LevelName(level) << ": " << message << '\n';
    }
    if (state.file) {
        *state.file << LevelName(level) << ": " << message << '\n';
        state.file->flush();
    }
    for (Capture* capture : state.captures) capture->m_Lines.push_back({level, std::string(message)});
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

void OpenFile(const std::string& path) {
    auto& state = State();
    state.file.reset();
    if (path.empty()) return;
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        Warning("cannot open the log file " + path);
        return;
    }
    state.file = std::move(file);
}

void SetEchoInfo(bool echo) { State().echoInfo = echo; }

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
