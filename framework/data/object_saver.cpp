/*
 * Builds the path of a record's save file from a type name and a saving id. FilePath checks both
 * parts, then has GetSavingPathDirectory create the folder, then joins them. Bad names and
 * unregistered types raise an argument error, a folder that cannot be created a save error.
 */
#include "framework/data/object_saver.h"

#include <system_error>

#include "framework/utility/readable_type_name.h"
#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/save/data_path.h"
#include "platform/save/save_error.h"

namespace Data {
namespace {

// One file-name part: no separators, no "..", no control characters (NUL included).
void RequireFileNamePart(const std::string& part, const char* what) {
    // Two dots in a row are refused anywhere, so "a..b" fails, while the single dot in "Coins.0"
    // passes. An empty part passes too, which the default saving id relies on.
    bool safe = part.find("..") == std::string::npos;
    // Read as unsigned, bytes of 0x80 and up (non-ASCII UTF-8 text) cannot turn negative and be
    // taken for control characters.
    for (unsigned char c : part)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) safe = false;
    if (!safe)
        throw platform::ArgumentException(std::string("The ") + what + " \"" + part +
                                          "\" cannot be part of a save file's name: it may not contain "
                                          "\"/\", \"\\\", \"..\" or control characters.");
}

}  // namespace

std::string RegisteredRecordName(std::type_index type) {
    const platform::TypeInfo* info = platform::TypeRegistry::Instance().Find(type);
    if (!info)
        throw platform::ArgumentException("The record type " + Engine::utility::ReadableTypeName(type) +
                                          " has no registered name (Registration::Type), so it cannot be saved.");
    return info->name;
}

std::filesystem::path ObjectSaver::GetSavingPathDirectory() {
    std::filesystem::path folder = platform::PersistentDataPath() / kFolderName;
    std::error_code error;
    // An existing folder is not an error here, so this can run on every call.
    std::filesystem::create_directories(folder, error);
    if (error) throw platform::SaveError(folder.string() + ": cannot create the save folder: " + error.message());
    // Appending an empty part gives the path its trailing separator.
    return folder / "";
}

std::filesystem::path ObjectSaver::FilePath(const std::string& typeNamePart, const std::string& savingId) {
    RequireFileNamePart(typeNamePart, "record type name");
    RequireFileNamePart(savingId, "saving id");
    return GetSavingPathDirectory() / (typeNamePart + savingId + ".json");
}

}  // namespace Data
