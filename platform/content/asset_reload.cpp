// Hot reload: re-reading changed content files into the running database (AssetDatabase::ReloadFiles).
//
// A change is checked before anything of it is used: the changed templates and scenes, and the cached ones that
// use a changed template, are built under an inactive object (every field is read and every reference resolved,
// but nothing wakes, so no component runs), and a changed data asset is read into a fresh copy that never wakes.
// The first error refuses the whole change and puts back what was swapped for the check.
#include <optional>
#include <set>

#include "platform/content/asset_database.h"
#include "platform/content/data_asset_reading.h"
#include "platform/content/field_codec.h"
#include "platform/content/instantiate.h"
#include "platform/content/json_file.h"
#include "platform/content/load_context.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

enum class Kind { Scene, Template, DataAsset };

// The kind of a content file by its top folder (the folders the index reads), or none.
std::optional<Kind> KindOf(const fs::path& relative) {
    if (relative.empty() || relative.extension() != ".json") return std::nullopt;
    const std::string top = relative.begin()->string();
    if (top == "scenes") return Kind::Scene;
    if (top == "templates") return Kind::Template;
    if (top == "data" || top == "settings" || top == "resources") return Kind::DataAsset;
    return std::nullopt;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    if (a.lexically_normal() == b.lexically_normal()) return true;
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// The names of the templates a description instances or refers to, anywhere in it (walked without recursion,
// so no nesting can exhaust the stack).
std::set<std::string> TemplateNamesIn(const Json& description) {
    std::set<std::string> names;
    std::vector<const Json*> pending{&description};
    while (!pending.empty()) {
        const Json& at = *pending.back();
        pending.pop_back();
        if (at.is_object()) {
            for (auto it = at.begin(); it != at.end(); ++it) {
                if (it.key() == "template" && it.value().is_string())
                    names.insert(it.value().get<std::string>());
                else if (it.value().is_structured())
                    pending.push_back(&it.value());
            }
        } else if (at.is_array()) {
            for (const Json& item : at)
                if (item.is_structured()) pending.push_back(&item);
        }
    }
    return names;
}

bool UsesAny(const Json& description, const std::set<std::string>& templates) {
    for (const std::string& name : TemplateNamesIn(description))
        if (templates.count(name)) return true;
    return false;
}

// An inactive object in the active scene: what is built under it is complete but never wakes. It goes, with
// everything under it, when the check ends.
class ScratchPlace {
public:
    ScratchPlace() : m_Root(&Engine::Current().CreateObject("Content check")) { m_Root->SetActive(false); }
    ~ScratchPlace() { Engine::Current().DestroyImmediate(*m_Root); }
    ScratchPlace(const ScratchPlace&) = delete;
    ScratchPlace& operator=(const ScratchPlace&) = delete;
    Transform& Parent() { return m_Root->transform(); }

private:
    GameObject* m_Root;
};

// A data asset read into a fresh copy that is never woken (waking may load a saved record or register it).
// Errors name the file and the JSON path, as the first load does.
std::unique_ptr<Object> ReadAssetCopy(const std::string& name, const std::string& display, const Json& description,
                                      const TypeInfo*& type) {
    LoadContext context(display);
    type = &DataAssetTypeOf(description, context);
    std::unique_ptr<Object> copy = type->createObject();
    copy->SetName(name);
    ReadDataAssetFields(*type, *copy, description, context);
    context.RunDeferred();
    return copy;
}

// Every field of `from` written onto `to` (both of `type`), so `to` reads as a fresh load of the new file would.
void CopyFields(const TypeInfo& type, Object& from, Object& to, const std::string& display) {
    SaveContext save;
    LoadContext load(display);
    const void* source = type.castFromObject(from);
    void* target = type.castFromObject(to);
    for (const auto& field : type.fields) {
        LoadContext::PathScope scope(load, "." + field.name);
        field.read(target, field.write(source, save), load);
    }
    load.RunDeferred();
}

Json FieldsOf(const TypeInfo& type, Object& asset) {
    SaveContext save;
    return WriteRecord(type, type.castFromObject(asset), save);
}

struct StagedFile {
    Kind kind;
    fs::path file;
    std::string name;
    std::string display;
    Json json;
    bool unchanged = false;               // the same content as the cached entry
    std::unique_ptr<Object> assetCopy;    // data assets: the checked copy
    const TypeInfo* assetType = nullptr;
};

}  // namespace

ContentReload AssetDatabase::ReloadFiles(const std::vector<fs::path>& files, const InPlacePolicy& inPlace) {
    std::vector<StagedFile> staged;
    std::vector<std::pair<std::map<std::string, fs::path>*, std::string>> indexed;  // new names, undone on refusal
    std::vector<std::pair<std::shared_ptr<Template>, Json>> replaced;              // templates' previous JSON
    try {
        // 1. Read every file; one that went since it was noticed is left out.
        for (const fs::path& file : files) {
            const auto kind = KindOf(file.lexically_relative(m_ContentDirectory));
            std::error_code error;
            if (!kind || !fs::is_regular_file(file, error)) continue;
            auto& index = *kind == Kind::Scene ? m_SceneFiles : *kind == Kind::Template ? m_TemplateFiles : m_AssetFiles;
            const std::string name = file.stem().string();
            const std::string display = DisplayName(file);
            if (auto at = index.find(name); at == index.end()) {
                index.emplace(name, file);
                indexed.emplace_back(&index, name);
            } else if (!SameFile(at->second, file)) {
                throw ContentError(display + ": the name " + Quoted(name) + " is already used by " +
                                   DisplayName(at->second) + "; names must be unique");
            }
            staged.push_back({*kind, file, name, display, ReadJsonFile(file, display)});
        }

        // 2. The new templates go in for the check, so templates changed together see each other.
        std::set<std::string> changedTemplates;
        for (StagedFile& entry : staged) {
            if (entry.kind == Kind::Template) {
                auto cached = m_Templates.find(entry.name);
                if (cached != m_Templates.end()) {
                    if (cached->second->Description() == entry.json) {
                        entry.unchanged = true;
                        continue;
                    }
                    replaced.emplace_back(cached->second, cached->second->Description());
                    cached->second->ReplaceDescription(entry.json);
                }
                changedTemplates.insert(entry.name);
            } else if (entry.kind == Kind::Scene) {
                auto cached = m_Scenes.find(entry.name);
                entry.unchanged = cached != m_Scenes.end() && cached->second == entry.json;
            }
        }
        // Every cached template that uses a changed one, however deep, is affected too.
        std::set<std::string> affected = changedTemplates;
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [name, source] : m_Templates)
                if (!affected.count(name) && UsesAny(source->Description(), affected)) grew = affected.insert(name).second;
        }

        // 3. The check: build and read it all where nothing wakes; an error logged counts as much as one thrown.
        {
            ScratchPlace scratch;
            log::Capture capture;
            auto failOnLoggedError = [&capture] {
                for (const auto& line : capture.Lines())
                    if (line.level == log::Level::Error) throw ContentError(line.text);
            };
            for (const StagedFile& entry : staged) {
                if (entry.kind != Kind::Template || entry.unchanged) continue;
                Instantiate(Template(entry.name, entry.display, entry.json), &scratch.Parent());
            }
            for (const auto& [name, source] : m_Templates)
                if (affected.count(name) && !changedTemplates.count(name)) Instantiate(*source, &scratch.Parent());
            Engine& engine = Engine::Current();
            engine.BeginWakeBatch();
            try {
                for (const StagedFile& entry : staged)
                    if (entry.kind == Kind::Scene && !entry.unchanged)
                        LoadSceneObjects(engine.ActiveScene(), entry.json, entry.display, &scratch.Parent());
                for (const auto& scene : m_Scenes) {
                    // A named pair, not a structured binding: clang 14 (the fuzz and browser builds) cannot capture bindings.
                    const std::string& name = scene.first;
                    if (!std::any_of(staged.begin(), staged.end(),
                                     [&](const StagedFile& entry) { return entry.kind == Kind::Scene && entry.name == name; }) &&
                        UsesAny(scene.second, affected))
                        LoadSceneObjects(engine.ActiveScene(), scene.second, SceneFileName(name), &scratch.Parent());
                }
            } catch (...) {
                engine.EndWakeBatch();
                throw;
            }
            engine.EndWakeBatch();
            for (StagedFile& entry : staged)
                if (entry.kind == Kind::DataAsset)
                    entry.assetCopy = ReadAssetCopy(entry.name, entry.display, entry.json, entry.assetType);
            failOnLoggedError();
        }
    } catch (const std::exception& error) {
        for (auto& [source, previous] : replaced) source->ReplaceDescription(std::move(previous));
        for (auto& [index, name] : indexed) index->erase(name);
        ContentReload refused;
        refused.accepted = false;
        // Content errors already read "file: path: what was expected"; anything else says what kind it is.
        refused.error = dynamic_cast<const ContentError*>(&error) ? std::string(error.what()) : DescribeFailure(error);
        return refused;
    }

    // 4. Accepted: the checked content replaces the cached entries.
    ContentReload result;
    for (StagedFile& entry : staged) {
        if (entry.unchanged) continue;
        switch (entry.kind) {
            case Kind::Template:  // swapped in place already (one not in use yet loads the new file when used)
                result.reloaded.push_back(entry.display);
                break;
            case Kind::Scene:
                if (auto cached = m_Scenes.find(entry.name); cached != m_Scenes.end()) cached->second = std::move(entry.json);
                result.reloaded.push_back(entry.display);
                break;
            case Kind::DataAsset: {
                auto live = m_Assets.find(entry.name);
                if (live == m_Assets.end()) {  // not loaded yet (or it failed to): it reads the new file when used
                    result.reloaded.push_back(entry.display);
                    break;
                }
                const TypeInfo* liveType = TypeRegistry::Instance().FindFor(*live->second);
                const bool sameType = liveType && liveType == entry.assetType;
                try {
                    if (sameType && FieldsOf(*liveType, *live->second) == FieldsOf(*liveType, *entry.assetCopy))
                        break;  // nothing to take
                    if (sameType && inPlace && inPlace(*live->second)) {
                        CopyFields(*liveType, *entry.assetCopy, *live->second, entry.display);
                        result.reloaded.push_back(entry.display);
                        break;
                    }
                } catch (const std::exception& error) {
                    log::Error(entry.display + ": " + DescribeFailure(error) + "; the running asset may hold part of the change until the next start");
                }
                result.keptRunning.push_back(entry.display);
                break;
            }
        }
    }
    return result;
}

}  // namespace platform
