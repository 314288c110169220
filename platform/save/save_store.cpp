#include "platform/save/save_store.h"

#include <ctime>
#include <system_error>

#include "platform/core/log.h"
#include "platform/save/atomic_file.h"
#include "platform/save/save_error.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

// The parser's own message without its "[json.exception.parse_error.101] " prefix. It quotes the bytes it
// last read, which may be anything: those outside printable ASCII are written as \xNN so the log line stays text.
std::string PlainParseMessage(const std::string& message) {
    const auto end = message.find("] ");
    const std::size_t start = message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? end + 2 : 0;
    std::string plain;
    for (std::size_t i = start; i < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            plain += message[i];
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            plain += "\\x";
            plain += kHex[byte >> 4];
            plain += kHex[byte & 0xF];
        }
    }
    return plain;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

const char* Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::null: return "null";
        default: return "a number";
    }
}

}  // namespace

SaveStore& SaveStore::Current() { return Engine::Current().Service<SaveStore>(); }

std::string SaveStore::KeyPath(const std::string& key) {
    return "[" + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

void SaveStore::ReportMisfit(const std::filesystem::path& file, const std::string& key, const std::string& problem) {
    // Errors of the field codecs already name the file and the path; others get them here.
    const std::string where = file.string() + ": ";
    const std::string line = problem.rfind(where, 0) == 0 ? problem : where + KeyPath(key) + ": " + problem;
    log::Warning(line + "; using the default");
}

SaveStore::OpenedFile SaveStore::Open(const std::filesystem::path& file) const {
    OpenedFile opened;
    FileReadResult read = ReadWholeFile(file, kMaximumFileBytes);
    if (read.status == FileReadResult::Status::Missing) return opened;
    if (read.status == FileReadResult::Status::Failed) {
        // A file too large to be a save is as unreadable as a broken one; other failures are the disk's.
        opened.state = read.error.rfind("larger than", 0) == 0 ? FileState::Unreadable : FileState::Failed;
        opened.problem = read.error;
        return opened;
    }
    try {
        const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaximumDepth)
                throw std::length_error("nested deeper than " + std::to_string(kMaximumDepth) + " levels");
            return true;
        };
        Json parsed = Json::parse(read.contents, limitDepth);
        if (!parsed.is_object()) {
            opened.state = FileState::Unreadable;
            opened.problem = std::string("expected an object of keys to values, got ") + Describe(parsed);
            return opened;
        }
        opened.state = FileState::Readable;
        opened.object = std::move(parsed);
    } catch (const Json::parse_error& error) {
        opened.state = FileState::Unreadable;
        opened.problem = read.contents.empty() ? "the file is empty" : "not valid JSON: " + PlainParseMessage(error.what());
    } catch (const std::length_error& error) {
        opened.state = FileState::Unreadable;
        opened.problem = error.what();
    }
    return opened;
}

std::optional<std::filesystem::path> SaveStore::KeepAside(const std::filesystem::path& file, std::string& failure) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp() + "-";
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path aside = stem + std::to_string(attempt);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(file, aside, error);
        if (!error) return aside;
        failure = error.message();
        return std::nullopt;
    }
    failure = "no free name to keep it under";
    return std::nullopt;
}

std::optional<Json> SaveStore::LoadJson(const std::string& key, const std::filesystem::path& file) {
    OpenedFile opened = Open(file);
    switch (opened.state) {
        case FileState::Missing: return std::nullopt;
        case FileState::Failed:
            log::Warning(file.string() + ": cannot read the save file (" + opened.problem + "); using the default");
            return std::nullopt;
        case FileState::Unreadable: {
            std::string failure;
            if (auto aside = KeepAside(file, failure))
                log::Warning(file.string() + ": unreadable save file (" + opened.problem + "); kept it as " +
                             aside->filename().string() + " and using the default");
            else
                log::Warning(file.string() + ": unreadable save file (" + opened.problem +
                             "); could not keep it aside (" + failure + "); using the default");
            return std::nullopt;
        }
        case FileState::Readable: break;
    }
    auto found = opened.object.find(key);
    if (found == opened.object.end()) return std::nullopt;
    return std::move(*found);
}

void SaveStore::SaveJson(const std::string& key, Json value, const std::filesystem::path& file) {
    OpenedFile opened = Open(file);
    if (opened.state == FileState::Failed)
        throw SaveError(file.string() + ": cannot read the save file before saving (" + opened.problem + ")");
    if (opened.state == FileState::Unreadable) {
        // Never write over bytes we could not read: they go aside first, and the save starts a fresh file.
        std::string failure;
        auto aside = KeepAside(file, failure);
        if (!aside)
            throw SaveError(file.string() + ": unreadable save file (" + opened.problem +
                            ") could not be kept aside (" + failure + "); not saving over it");
        log::Warning(file.string() + ": unreadable save file (" + opened.problem + "); kept it as " +
                     aside->filename().string() + " and starting a new one");
    }
    opened.object[key] = std::move(value);
    std::string text;
    try {
        text = opened.object.dump(2) + "\n";
    } catch (const Json::type_error& error) {
        throw ArgumentException(file.string() + ": cannot save " + KeyPath(key) + ": " +
                                PlainParseMessage(error.what()));
    }
    WriteFileAtomically(file, text);
}

}  // namespace platform
