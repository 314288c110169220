#pragma once
// AssetDatabase: the content folder's index and the data assets loaded from it. One per engine.
//
// Content layout (names are file stems and must be unique within their kind):
//   scenes/<Name>.json       {"objects": [ object descriptions ]}
//   templates/**/<Name>.json one object description (may instance other templates)
//   data/**/<Name>.json, settings/**/<Name>.json, resources/**/<Name>.json
//                            data assets: {"type": "CoinsData", field: value, ...}
// Content names are looked up in this index only, never joined into a path, so no name escapes the folder.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/data_asset.h"
#include "platform/core/ref.h"

namespace platform {

class Engine;
class Template;

// What one hot reload of changed content files did (AssetDatabase::ReloadFiles).
struct ContentReload {
    // False when a file failed to load: nothing was swapped in and the running game goes on as it was.
    bool accepted = true;
    // Why it was refused: the first error, one line naming the file, the JSON path and what was expected.
    std::string error;
    // The files whose new content the game now uses: swapped in (templates, scenes, data assets re-read in place)
    // or read when first needed (a file nothing has loaded yet, or that failed to load before).
    std::vector<std::string> reloaded;
    // Loaded data assets that keep what they loaded (saved records, sounds, lists handed out to others): their
    // change takes effect at the next start.
    std::vector<std::string> keptRunning;
};

class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path contentDirectory);
    explicit AssetDatabase(Engine& engine);
    ~AssetDatabase();

    // The current engine's database.
    static AssetDatabase& Current();

    const std::filesystem::path& ContentDirectory() const { return m_ContentDirectory; }

    // A data asset by name, loaded and woken on first use; throws ContentError when missing or broken.
    Object& LoadAsset(const std::string& name);
    template <class T>
    Ref<T> Load(const std::string& name) {
        return Ref<T>(dynamic_cast<T*>(&LoadAsset(name)));
    }
    bool HasAsset(const std::string& name) const { return m_AssetFiles.count(name) > 0; }
    // Every data asset of a registered type (loading those not yet loaded).
    std::vector<Object*> LoadAllOfType(const std::string& typeName);

    // A template by name, parsed on first use.
    std::shared_ptr<const Template> LoadTemplate(const std::string& name);
    bool HasTemplate(const std::string& name) const { return m_TemplateFiles.count(name) > 0; }

    // The JSON of a scene by name; throws ContentError when missing or unreadable.
    const nlohmann::json& SceneJson(const std::string& name);
    bool HasScene(const std::string& name) const { return m_SceneFiles.count(name) > 0; }
    std::string SceneFileName(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> TemplateNames() const;

    // Folders under the content folder that could not be read (reported when indexed).
    const std::vector<std::string>& UnreadableFolders() const { return m_UnreadableFolders; }
    // " (these folders could not be read: ...)" when some could not, for messages about missing content.
    std::string UnreadableNote() const;
    // The file's name relative to the content folder, for messages.
    std::string DisplayName(const std::filesystem::path& file) const;

    // ---- Hot reload (asset_reload.cpp) ----
    // Whether a loaded data asset takes a changed file's fields in place (pure content, such as a material).
    using InPlacePolicy = std::function<bool(const Object& asset)>;
    // Re-reads changed content files (new ones are indexed). Every file is first loaded into a scratch place: a
    // template or scene is built under an inactive object, so nothing of it wakes, together with the cached
    // templates and scenes that use a changed template; a data asset is read into a fresh copy. Only when all of
    // them load without error are the cached entries replaced: a template in place, so every holder of it sees
    // the new content; a scene's JSON; a loaded data asset's fields, when `inPlace` allows it. Call it between
    // frames (it builds objects); then reload the active scene to use what was reloaded.
    ContentReload ReloadFiles(const std::vector<std::filesystem::path>& files, const InPlacePolicy& inPlace = {});

private:
    void Index(const std::string& folder, std::map<std::string, std::filesystem::path>& into);
    std::filesystem::path FindFile(const std::map<std::string, std::filesystem::path>& index, const std::string& name,
                                   const char* kind) const;

    std::filesystem::path m_ContentDirectory;
    std::map<std::string, std::filesystem::path> m_SceneFiles;
    std::map<std::string, std::filesystem::path> m_TemplateFiles;
    std::map<std::string, std::filesystem::path> m_AssetFiles;
    std::map<std::string, std::unique_ptr<Object>> m_Assets;
    std::map<std::string, std::shared_ptr<Template>> m_Templates;  // not const: a hot reload replaces their JSON
    std::map<std::string, nlohmann::json> m_Scenes;
    std::vector<std::string> m_UnreadableFolders;
};

// Resources: data assets loadable by name (the resources and settings folders share the asset index).
class Resources {
public:
    template <class T>
    static Ref<T> Load(const std::string& name) {
        if (!AssetDatabase::Current().HasAsset(name)) return {};
        return AssetDatabase::Current().Load<T>(name);
    }
};

}  // namespace platform
