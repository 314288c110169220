/*
 * Finds content files by name and loads them on first request. Construction only scans the folders
 * and fills name-to-path maps; scenes, templates and data assets are parsed when asked for and
 * then cached, so later requests get the same object. A name is the file's stem without its
 * folder, and data, settings and resources share one set of names. Folders that could not be read
 * are remembered, so that a failed lookup can mention them.
 */
#include "platform/content/asset_database.h"

#include "platform/content/data_asset_reading.h"
#include "platform/content/json_file.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/scene/engine.h"

namespace platform {

namespace fs = std::filesystem;

AssetDatabase::AssetDatabase(fs::path contentDirectory) : m_ContentDirectory(std::move(contentDirectory)) {
    Index("scenes", m_SceneFiles);
    Index("templates", m_TemplateFiles);
    Index("data", m_AssetFiles);
    Index("settings", m_AssetFiles);
    Index("resources", m_AssetFiles);
}

AssetDatabase::AssetDatabase(Engine& engine) : AssetDatabase(engine.Options().contentDirectory) {}

AssetDatabase::~AssetDatabase() {
    // Every asset is marked gone while all of them still exist; the map frees them only
    // afterwards.
    for (auto& [name, asset] : m_Assets) asset->MarkGone();
}

AssetDatabase& AssetDatabase::Current() { return Engine::Current().Service<AssetDatabase>(); }

void AssetDatabase::Index(const std::string& folder, std::map<std::string, fs::path>& into) {
    if (m_ContentDirectory.empty()) return;
    const fs::path root = m_ContentDirectory / folder;
    std::error_code error;
    // A missing folder is not an error; it simply adds no names.
    if (!fs::is_directory(root, error)) return;
    // Folder by folder, so a folder that cannot be read is reported and the others are still indexed.
    std::vector<fs::path> files;
    std::vector<fs::path> pending{root};
    while (!pending.empty()) {
        const fs::path current = pending.back();
        pending.pop_back();
        error.clear();
        fs::directory_iterator it(current, error);
        // The error-code overloads keep a failure from throwing. It ends the scan of this folder
        // only, and the files already found in it stay in the list.
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            std::error_code kindError;
            // Links to files do count, because is_regular_file looks through them.
            if (fs::is_directory(it->symlink_status(kindError)))  // links to folders are not followed (no loops)
                pending.push_back(it->path());
            else if (it->path().extension() == ".json" && it->is_regular_file(kindError))
                files.push_back(it->path());
        }
        if (error) {
            m_UnreadableFolders.push_back(DisplayName(current));
            log::Error(DisplayName(current) + ": cannot read the folder (" + error.message() +
                       "); the content in it is missing");
        }
    }
    // Directory order is unspecified, so sorting decides which file keeps a contested name:
    // data/a/key.json comes before data/b/key.json, and the second is logged and left out.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        // emplace leaves an existing entry alone. As the constructor indexes data before settings
        // and resources, a file in data wins over one of the same name in those.
        auto [at, added] = into.emplace(name, file);
        if (!added)
            log::Error(DisplayName(file) + ": the name " + Quoted(name) + " is already used by " +
                       DisplayName(at->second) + "; names must be unique");
    }
}

// Gives the path relative to the content directory, with forward slashes on every platform, or the
// path as it stands when no relative one can be formed.
std::string AssetDatabase::DisplayName(const fs::path& file) const {
    std::error_code error;
    const fs::path relative = fs::relative(file, m_ContentDirectory, error);
    return (error || relative.empty()) ? file.string() : relative.generic_string();
}

// Throws ContentError for an unknown name; the list of known names is built only then, for the
// suggestion in the message.
fs::path AssetDatabase::FindFile(const std::map<std::string, fs::path>& index, const std::string& name,
                                 const char* kind) const {
    auto found = index.find(name);
    if (found != index.end()) return found->second;
    std::vector<std::string> names;
    for (const auto& [candidate, file] : index) names.push_back(candidate);
    throw ContentError(std::string("there is no ") + kind + " " + Quoted(name) + " in " + m_ContentDirectory.string() +
                       DidYouMean(name, names) + UnreadableNote());
}

std::string AssetDatabase::UnreadableNote() const {
    if (m_UnreadableFolders.empty()) return "";
    std::string folders;
    for (const auto& folder : m_UnreadableFolders) folders += (folders.empty() ? "" : ", ") + folder;
    return " (these folders could not be read: " + folders + ")";
}

// Loads in a fixed order: create, cache, read the fields, run the deferred work, then Awake. The
// database owns the asset, and callers only borrow the reference.
Object& AssetDatabase::LoadAsset(const std::string& name) {
    if (auto loaded = m_Assets.find(name); loaded != m_Assets.end()) return *loaded->second;
    const fs::path file = FindFile(m_AssetFiles, name, "data asset");
    const std::string display = DisplayName(file);
    const Json description = ReadJsonFile(file, display);
    LoadContext context(display);
    const TypeInfo& type = DataAssetTypeOf(description, context);
    std::unique_ptr<Object> asset = type.createObject();
    asset->SetName(name);
    Object& made = *asset;
    // If A's fields load B and B's fields load A, the inner call finds A in the map instead of
    // recursing without end, but gets it before its fields are complete.
    m_Assets.emplace(name, std::move(asset));  // before the fields: assets may refer to each other in a cycle
    try {
        ReadDataAssetFields(type, made, description, context);
        context.RunDeferred();
    } catch (...) {
        // Without this, the next request would return the half-read asset from the cache; now it
        // reads the file again.
        m_Assets.erase(name);
        throw;
    }
    // Comes last so that Awake sees the fields filled in. Objects that are not a DataAsset are
    // skipped.
    if (auto* dataAsset = dynamic_cast<DataAsset*>(&made)) dataAsset->Awake();
    return made;
}

// Parses every indexed data asset file to look at its type, even those already loaded, so the cost
// grows with all the content. The type name must match exactly, and results come in name order
// because the index is sorted.
std::vector<Object*> AssetDatabase::LoadAllOfType(const std::string& typeName) {
    std::vector<Object*> found;
    for (const auto& [name, file] : m_AssetFiles) {
        const Json description = ReadJsonFile(file, DisplayName(file));
        const auto type = description.is_object() ? description.find("type") : description.end();
        if (type != description.end() && type->is_string() && type->get<std::string>() == typeName)
            found.push_back(&LoadAsset(name));
    }
    return found;
}

// The cache shares ownership with its callers, so a template lives on while one of them holds it.
// It is cached only once reading has succeeded.
std::shared_ptr<const Template> AssetDatabase::LoadTemplate(const std::string& name) {
    if (auto loaded = m_Templates.find(name); loaded != m_Templates.end()) return loaded->second;
    const fs::path file = FindFile(m_TemplateFiles, name, "template");
    const std::string display = DisplayName(file);
    auto made = std::make_shared<Template>(name, display, ReadJsonFile(file, display));
    m_Templates.emplace(name, made);
    return made;
}

const Json& AssetDatabase::SceneJson(const std::string& name) {
    if (auto loaded = m_Scenes.find(name); loaded != m_Scenes.end()) return loaded->second;
    const fs::path file = FindFile(m_SceneFiles, name, "scene");
    // The file is parsed before the entry is made, so a failed read leaves nothing in the cache.
    return m_Scenes.emplace(name, ReadJsonFile(file, DisplayName(file))).first->second;
}

// Looks only at the index and does not read the file; an unknown name throws as in FindFile.
std::string AssetDatabase::SceneFileName(const std::string& name) const {
    return DisplayName(FindFile(m_SceneFiles, name, "scene"));
}

namespace {
// Copies the keys in the map's own order, so the name lists below come out sorted.
template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}
}  // namespace

std::vector<std::string> AssetDatabase::SceneNames() const { return Keys(m_SceneFiles); }
std::vector<std::string> AssetDatabase::AssetNames() const { return Keys(m_AssetFiles); }
std::vector<std::string> AssetDatabase::TemplateNames() const { return Keys(m_TemplateFiles); }

}  // namespace platform
