#pragma once
// Templates: authored object trees under content/templates/, copied into the scene at run time.
// An object description:
//   {"id": "door", "name": "Door", "active": true, "layer": 10, "tag": "Untagged",
//    "position": [0, 1, 0], "rotation": [0, 0, 90] (Euler degrees), "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "id": "doorBox", "enabled": true, "size": [1, 2, 1]}],
//    "children": [ object descriptions ]}
// or an instance of a template with overrides:
//   {"template": "Wall", "name": "Wall 3", "position": [...], (any object key above overrides the root),
//    "overrides": {"#BoxCollider": {"size": [2, 1, 1]},          component of the root, by type
//                  "Visual/Head": {"active": false},              a descendant by path: object keys
//                  "Visual/Head#MeshRenderer": {"material": ...}}, a component of a descendant
//    "components": [ added components ], "children": [ added children ]}
// Ids are local to the file they are written in; a template instance's own id names its root.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/field_codec.h"
#include "platform/content/prefab.h"

namespace platform {

class GameObject;
class Transform;

class Template {
public:
    Template(std::string name, std::string file, nlohmann::json description)
        : m_Name(std::move(name)), m_File(std::move(file)), m_Description(std::move(description)) {}
    const std::string& Name() const { return m_Name; }
    const std::string& File() const { return m_File; }
    const nlohmann::json& Description() const { return m_Description; }
    // A hot reload's new content (AssetDatabase::ReloadFiles, between frames): every holder sees it at once.
    void ReplaceDescription(nlohmann::json description) { m_Description = std::move(description); }

private:
    std::string m_Name;
    std::string m_File;
    nlohmann::json m_Description;
};

std::shared_ptr<const Template> ReadTemplateReference(const Json& json, LoadContext& context);

template <class T>
struct FieldCodec<Prefab<T>> {
    static void Read(const Json& json, Prefab<T>& value, LoadContext& context) {
        value = Prefab<T>(ReadTemplateReference(json, context));
    }
    static Json Write(const Prefab<T>& value, SaveContext&) {
        if (!value) return nullptr;
        return Json{{"template", value.Name()}};
    }
};

}  // namespace platform
