#pragma once
// ObjectSaver: where saved records live. Every record has its own file in the data folder's "data" folder,
// named by the record's type and its saving id (which is also its key in the file):
//
//   Data::ObjectSaver::GetSavingPathFile<Engine::Coin::Data>("Coins.0")
//     -> <data folder>/data/Engine.Coin.DataCoins.0.json
//
// A saving id is one file-name part: ids holding a path separator, "..", or a control character are refused
// (argument error), so no id reaches outside the save folder.
#include <filesystem>
#include <string>

#include "framework/data/saving_type_name.h"

namespace Data {

class ObjectSaver {
public:
    ObjectSaver() = delete;

    // The save folder, created when missing; the path ends in a separator.
    static std::filesystem::path GetSavingPathDirectory();

    // The file that keeps a record of type T with the given id; creates the save folder when missing.
    template <class T>
    static std::filesystem::path GetSavingPathFile(const std::string& savingId = "") {
        return FilePath(SavingTypeName<T>::Get(), savingId);
    }

    // The file for a type-name part and an id (what GetSavingPathFile builds on).
    static std::filesystem::path FilePath(const std::string& typeNamePart, const std::string& savingId);

    static constexpr const char* kFolderName = "data";
};

}  // namespace Data
