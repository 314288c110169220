#pragma once
// Preferences: small named integers kept between runs (separate from the game's save files), in one file,
// preferences.json in the data folder. Every SetInt is saved at once through the save store, so it has the
// store's crash safety and its handling of an unreadable file.
#include <filesystem>
#include <string>

#include "platform/save/save_store.h"

namespace platform {

class Engine;

class Preferences {
public:
    explicit Preferences(std::filesystem::path file) : m_File(std::move(file)) {}
    // The engine's preferences live in its data folder.
    explicit Preferences(Engine& engine);

    // The current engine's preferences.
    static Preferences& Current();

    static constexpr const char* kFileName = "preferences.json";

    // The stored value, or `defaultValue` when there is none (or it is not a whole number that fits).
    int GetInt(const std::string& name, int defaultValue = 0);
    void SetInt(const std::string& name, int value);
    bool HasKey(const std::string& name);

    const std::filesystem::path& File() const { return m_File; }

private:
    std::filesystem::path m_File;
    SaveStore m_Store;
};

}  // namespace platform
