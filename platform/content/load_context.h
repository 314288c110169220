#pragma once
// LoadContext: the state of reading one content file (a scene, a template, a data asset, a save record):
// the file name and JSON path for error messages, the ids declared in the file, and the references to resolve
// once every object of the file exists. SaveContext is its mirror for writing live objects back to JSON.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/reflect.h"
#include "platform/core/errors.h"
#include "platform/core/object.h"

namespace platform {

class LoadContext {
public:
    explicit LoadContext(std::string file) : m_File(std::move(file)) {}
    // Reading that continues at a path found earlier (work deferred until the file's objects exist).
    LoadContext(std::string file, std::string basePath) : m_File(std::move(file)), m_BasePath(std::move(basePath)) {}

    const std::string& File() const { return m_File; }

    // Lenient reading skips record fields the type no longer has (save files written by an older version must
    // keep their other values); content files are read strictly, so a misspelt field is an error.
    bool Lenient() const { return m_Lenient; }
    void SetLenient(bool lenient) { m_Lenient = lenient; }
    // The JSON path being read, such as "objects[2].components[0]._value".
    std::string Path() const;

    // Pushes a path element for its lifetime: PathScope scope(context, "._value") or (context, 3) for "[3]".
    class PathScope {
    public:
        PathScope(LoadContext& context, std::string element);
        PathScope(LoadContext& context, std::size_t index);
        ~PathScope();
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        LoadContext& m_Context;
    };

    // Throws a ContentError "FILE: PATH: MESSAGE".
    [[noreturn]] void Fail(const std::string& message) const;
    // "expected a number, got a string" style messages.
    [[noreturn]] void Expected(const std::string& what, const Json& got) const;

    // Ids declared in the file ("id" of an object or a component).
    void DeclareId(const std::string& id, Object& object);
    Object* FindId(const std::string& id) const;

    // Live objects a copied object refers to outside itself (written as {"instance": N} by SaveContext).
    void AddExternal(std::uint64_t instanceId, Object& object) { m_External[instanceId] = &object; }
    Object* FindExternal(std::uint64_t instanceId) const;

    // Work to do once every object of the file exists (references); run by RunDeferred in order.
    void Defer(std::function<void()> work);
    void RunDeferred();

private:
    std::string m_File;
    std::string m_BasePath;
    bool m_Lenient = false;
    std::vector<std::string> m_Path;
    std::map<std::string, Object*> m_Ids;
    std::unordered_map<std::uint64_t, Object*> m_External;
    std::vector<std::function<void()>> m_Deferred;
};

class SaveContext {
public:
    // Objects inside the tree being written get local ids; references to them are written as {"id": ...}.
    void AssignLocalId(const Object& object, std::string id) { m_LocalIds[&object] = std::move(id); }
    const std::string* LocalId(const Object& object) const;
    // References to anything else live are written as {"instance": N} and resolved from this list.
    void NoteExternal(Object& object) { m_External[object.InstanceId()] = &object; }
    const std::unordered_map<std::uint64_t, Object*>& External() const { return m_External; }

private:
    std::unordered_map<const Object*, std::string> m_LocalIds;
    std::unordered_map<std::uint64_t, Object*> m_External;
};

}  // namespace platform
