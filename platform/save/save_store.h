#pragma once
// SaveStore: the key-value save store. A save file is one JSON object of keys to values:
//
//   {"Coins.0": {"totalCoins": 120}}
//
//   store.Save("Coins.0", data, file);            // replaces the value under the key, keeps the file's other keys
//   data = store.Load("Coins.0", file, data);     // the saved value, or the default when the file or key is missing
//
// Values are anything with a FieldCodec (field_codec.h): numbers, bool, text, lists and records registered with
// their library's registration function. Every save rewrites the file atomically (platform/core/file_io.h), so a
// crash mid-save keeps the previous record.
//
// Save files are outside input. A file that cannot be understood (not JSON, cut short, not an object) is kept
// aside as NAME.corrupt-<UTC time>-<n>, reported in one warning line naming the file and what was wrong, and
// answered with the default (a later save starts a fresh file). A value under the key that does not fit the
// wanted type is reported the same way and answered with the default; the file is left as it is.
// Failures to read or write the disk throw SaveError from Save; Load reports them and answers the default.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/field_codec.h"
#include "platform/content/load_context.h"

namespace platform {

class Engine;

class SaveStore {
public:
    SaveStore() = default;

    // The current engine's store.
    static SaveStore& Current();

    template <class T>
    void Save(const std::string& key, const T& value, const std::filesystem::path& file) {
        SaveContext context;
        SaveJson(key, FieldCodec<T>::Write(value, context), file);
    }

    template <class T>
    T Load(const std::string& key, const std::filesystem::path& file, const T& defaultValue) {
        std::optional<Json> stored = LoadJson(key, file);
        if (!stored) return defaultValue;
        T value = defaultValue;
        try {
            LoadContext context(file.string());
            context.SetLenient(true);  // a field dropped in a later version must not cost the other values
            LoadContext::PathScope scope(context, KeyPath(key));
            FieldCodec<T>::Read(*stored, value, context);
            context.RunDeferred();
        } catch (const ContentError& error) {
            ReportMisfit(file, key, error.what());
            return defaultValue;
        } catch (const Json::exception& error) {
            ReportMisfit(file, key, error.what());
            return defaultValue;
        }
        return value;
    }

    // The JSON faces of the two operations above.
    void SaveJson(const std::string& key, Json value, const std::filesystem::path& file);
    // The stored value, or nothing when the file or the key is missing or the file cannot be read.
    std::optional<Json> LoadJson(const std::string& key, const std::filesystem::path& file);
    bool HasKey(const std::string& key, const std::filesystem::path& file) { return LoadJson(key, file).has_value(); }

    // Save files larger than this are not read (no record comes near it).
    static constexpr std::size_t kMaximumFileBytes = 16u << 20;
    // Deeper nesting than this makes a file unreadable (keeps parsing and writing bounded).
    static constexpr int kMaximumDepth = 128;

private:
    enum class FileState { Missing, Readable, Unreadable, Failed };
    struct OpenedFile {
        FileState state = FileState::Missing;
        Json object = Json::object();
        std::string problem;  // what was wrong, for Unreadable and Failed
    };

    OpenedFile Open(const std::filesystem::path& file) const;
    static std::string KeyPath(const std::string& key);
    static void ReportMisfit(const std::filesystem::path& file, const std::string& key, const std::string& problem);
};

}  // namespace platform
