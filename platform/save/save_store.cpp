/*
 * Keeps keyed JSON values in files, reading the file again for every operation. Open sorts what it
 * finds into four states, and LoadJson and SaveJson each decide what a state means: loading falls
 * back to no value, while saving refuses to go on if it might lose data. A save is a read, a
 * change of one key and a rewrite of the whole file, so the other keys survive only because they
 * were read first.
 */
#include "platform/save/save_store.h"


#include "platform/content/json_file.h"
#include "platform/core/file_io.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/save/keep_aside.h"
#include "platform/save/save_error.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

const char* Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::null: return "null";
        // Open asks only about values that are not objects, so what remains here is the number
        // types.
        default: return "a number";
    }
}

}  // namespace

SaveStore& SaveStore::Current() { return Engine::Current().Service<SaveStore>(); }

std::string SaveStore::KeyPath(const std::string& key) {
    // Dumping the key as JSON quotes and escapes it, so Coins.0 becomes ["Coins.0"]. The replace
    // handler keeps a key with invalid UTF-8 from throwing while a message is being built.
    return "[" + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

void SaveStore::ReportMisfit(const std::filesystem::path& file, const std::string& key, const std::string& problem) {
    // Errors of the field codecs already name the file and the path; others get them here.
    const std::string where = file.string() + ": ";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    const std::string line = problem.rfind(where, 0) == 0 ? problem : where + KeyPath(key) + ": " + problem;
    log::Warning(line + "; using the default");
}

// Never throws for bad contents: the outcome is in `state`, with the reason in `problem`. `object`
// is filled only for Readable and otherwise stays an empty object, which SaveJson relies on to
// start a new file.
SaveStore::OpenedFile SaveStore::Open(const std::filesystem::path& file) const {
    OpenedFile opened;
    FileReadResult read = ReadWholeFile(file, kMaximumFileBytes);
    if (read.status == FileReadResult::Status::Missing) return opened;
    if (read.status == FileReadResult::Status::Failed) {
        // A file too large to be a save is as unreadable as a broken one; other failures are the disk's.
        opened.state = read.tooLarge ? FileState::Unreadable : FileState::Failed;
        opened.problem = read.error;
        return opened;
    }
    if (read.contents.empty()) {
        opened.state = FileState::Unreadable;
        opened.problem = "the file is empty";
        return opened;
    }
    try {
        Json parsed = ParseJsonText(read.contents, file.string(), {kMaximumFileBytes, kMaximumDepth});
        if (!parsed.is_object()) {
            opened.state = FileState::Unreadable;
            opened.problem = std::string("expected an object of keys to values, got ") + Describe(parsed);
            return opened;
        }
        opened.state = FileState::Readable;
        opened.object = std::move(parsed);
    } catch (const ContentError& error) {
        // Every failure of the parser, a number out of range (1e400) included, makes the file unreadable.
        opened.state = FileState::Unreadable;
        // The callers put the file name in front of `problem` themselves, so it is cut off here to
        // avoid naming it twice.
        const std::string where = file.string() + ": ";
        const std::string message = error.what();
        opened.problem = message.rfind(where, 0) == 0 ? message.substr(where.size()) : message;
    }
    return opened;
}

// Loading can rename the file: an unreadable one is moved aside, so the next load finds it missing
// and returns nothing without a warning. HasKey goes through here too and has the same effect.
std::optional<Json> SaveStore::LoadJson(const std::string& key, const std::filesystem::path& file) {
    OpenedFile opened = Open(file);
    switch (opened.state) {
        case FileState::Missing: return std::nullopt;
        // The contents may be fine when the read itself failed, so the file stays where it is.
        case FileState::Failed:
            log::Warning(file.string() + ": cannot read the save file (" + opened.problem + "); using the default");
            return std::nullopt;
        case FileState::Unreadable: {
            std::string failure;
            if (auto aside = KeepFileAside(file, failure))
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
    // Going on would write a file holding only this key and lose the others, which could not be
    // read.
    if (opened.state == FileState::Failed)
        throw SaveError(file.string() + ": cannot read the save file before saving (" + opened.problem + ")");
    if (opened.state == FileState::Unreadable) {
        // Never write over bytes we could not read: they go aside first, and the save starts a fresh file.
        std::string failure;
        auto aside = KeepFileAside(file, failure);
        if (!aside)
            throw SaveError(file.string() + ": unreadable save file (" + opened.problem +
                            ") could not be kept aside (" + failure + "); not saving over it");
        log::Warning(file.string() + ": unreadable save file (" + opened.problem + "); kept it as " +
                     aside->filename().string() + " and starting a new one");
    }
    // For a missing or set-aside file the object is empty, so the new file holds just this key.
    // With {"a":1,"b":2} on disk, saving 3 under "b" writes {"a":1,"b":3}.
    opened.object[key] = std::move(value);
    std::string text;
    try {
        // dump throws type_error on text that is not valid UTF-8. The whole text is built before
        // the write starts, so such a value never replaces the file with partial output.
        text = opened.object.dump(2) + "\n";
    } catch (const Json::type_error& error) {
        throw ArgumentException(file.string() + ": cannot save " + KeyPath(key) + ": " +
                                PlainJsonError(error.what()));
    }
    try {
        WriteFileAtomically(file, text, MissingFolders::Create);
    } catch (const FileError& error) {
        // Turned into SaveError so that callers see disk failures on reading and on writing as one
        // type.
        throw SaveError(error.what());
    }
}

}  // namespace platform
