/*
 * Builds scene objects from JSON descriptions: a scene file, a template, or a copy of a live
 * object, which is first described as JSON and then built like the others. Builder walks the
 * description recursively, creating objects with their components and children, and puts a
 * template's content where an instance of it stands. References are only queued on the LoadContext
 * meanwhile; RunDeferred sets them and must run after the tree is built and before that context
 * goes away. Templates and copies are built under a BuildGuard, which holds the engine's wake
 * batch open until references and placement are set.
 */
#include "platform/content/instantiate.h"

#include <fmt/format.h>

#include "platform/content/asset_database.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// The outermost build starts at depth 1 and an instance is refused at depth 16, so a scene file
// can hold a chain of 15 templates inside each other, and instantiating a template directly allows
// 16 counting itself.
constexpr int kMaximumTemplateDepth = 16;
// Bounds on what one scene file or one copy may build, whatever its templates multiply to: the depth of the
// object tree (the engine walks trees recursively) and the number of objects.
constexpr int kMaximumObjectDepth = 64;
constexpr int kMaximumObjectsPerBuild = 20000;

// These lists only decide which keys are accepted. The keys are applied by name in Build,
// BuildInstance and ApplyObjectKey, so a key added here alone would be accepted and then silently
// ignored.
const std::vector<std::string> kObjectKeys = {"id", "name", "active", "layer", "tag", "position", "rotation",
                                              "scale", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"template", "id", "name", "active", "layer", "tag", "position",
                                                "rotation", "scale", "overrides", "components", "children"};

std::string WithHint(const std::string& message, const std::string& word, const std::vector<std::string>& names) {
    return message + DidYouMean(word, names);
}

// Reads the fields of a component that the JSON mentions and leaves the others as they are, which
// is what lets the same function serve both new components and overrides. `target` must point to
// the type the fields were registered for. An unknown key fails here whether or not the context is
// lenient, unlike in ReadRecord.
void ReadFields(const TypeInfo& type, void* target, const Json& json, LoadContext& context,
                const std::vector<std::string>& skip) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Skipped keys belong to the caller, so a component field named like one of them could not
        // be set from content.
        if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
        LoadContext::PathScope scope(context, "." + it.key());
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            std::vector<std::string> names;
            for (const auto& f : type.fields) names.push_back(f.name);
            context.Fail(WithHint(type.name + " has no field " + Quoted(it.key()), it.key(), names));
        }
        field->read(target, it.value(), context);
    }
}

// Object keys shared by plain objects, instance roots and overrides.
void ApplyObjectKey(GameObject& object, const std::string& key, const Json& value, LoadContext& context) {
    // A key matching none of the branches does nothing, so callers check the keys first. Each
    // value is read into a local and then passed to a setter, so a value of the wrong type fails
    // before the object is changed.
    LoadContext::PathScope scope(context, "." + key);
    Transform& transform = object.transform();
    if (key == "name") {
        std::string name;
        FieldCodec<std::string>::Read(value, name, context);
        object.SetName(name);
    } else if (key == "active") {
        bool active = true;
        FieldCodec<bool>::Read(value, active, context);
        object.SetActive(active);
    } else if (key == "layer") {
        int layer = 0;
        FieldCodec<int>::Read(value, layer, context);
        if (layer < 0 || layer > 31) context.Fail("expected a layer from 0 to 31, got " + value.dump());
        object.SetLayer(layer);
    } else if (key == "tag") {
        std::string tag;
        FieldCodec<std::string>::Read(value, tag, context);
        object.SetTag(tag);
    } else if (key == "position") {
        Vector3 position;
        FieldCodec<Vector3>::Read(value, position, context);
        transform.SetLocalPosition(position);
    } else if (key == "rotation") {
        Quaternion rotation;
        FieldCodec<Quaternion>::Read(value, rotation, context);
        transform.SetLocalRotation(rotation);
    } else if (key == "scale") {
        Vector3 scale;
        FieldCodec<Vector3>::Read(value, scale, context);
        transform.SetLocalScale(scale);
    }
}

// One Builder serves one whole build. Its object count runs on through nested templates and
// through all the roots of a scene, while each template gets a LoadContext of its own. Build and
// BuildInstance call each other: an instance is its template's description built in place and then
// changed by the keys beside "template".
class Builder {
public:
    explicit Builder(Scene& scene, Transform* parent = nullptr) : m_Scene(scene) {
        // Counts the parent and everything above it. Under a parent that has one object above it
        // the base is 2, so the new tree may be 62 levels deep before it reaches the limit of 64.
        for (Transform* above = parent; above; above = above->parent()) ++m_BaseLevel;
    }

    // `depth` counts the templates being instanced, `level` the objects above this one in the tree being built.
    GameObject& Build(const Json& description, Transform* parent, LoadContext& context, int depth, int level = 0) {
        // The first call comes from outside with the context of the file being loaded. Later calls
        // may carry a template's context and must not replace it.
        if (!m_Outer) m_Outer = &context;
        if (!description.is_object()) context.Expected("an object description", description);
        if (m_BaseLevel + level >= kMaximumObjectDepth)
            FailWhole(context, "objects nest deeper than " + std::to_string(kMaximumObjectDepth) + " levels");
        // This comes before the key check because an instance has a key list of its own. It keeps
        // the same level, since the template's root takes the place of the instance instead of
        // sitting below it.
        if (description.contains("template")) return BuildInstance(description, parent, context, depth, level);
        for (auto it = description.begin(); it != description.end(); ++it)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
                LoadContext::PathScope scope(context, "." + it.key());
                context.Fail(WithHint("an object has no key " + Quoted(it.key()), it.key(), kObjectKeys));
            }
        // Only plain objects are counted. An instance is counted once, when the recursion reaches
        // the plain object at the root of its template. Object number 20000 is still built and the
        // next one fails.
        if (++m_Built > kMaximumObjectsPerBuild)
            FailWhole(context, "more than " + std::to_string(kMaximumObjectsPerBuild) +
                                   " objects in one scene or copy (do templates instance each other many times over?)");
        GameObject& object = m_Scene.CreateObject("GameObject", parent);
        // The keys are applied in this fixed order, whatever their order in the file, and before
        // any component or child is added.
        for (const char* key : {"name", "active", "layer", "tag", "position", "rotation", "scale"})
            if (description.contains(key)) ApplyObjectKey(object, key, description[key], context);
        if (description.contains("id")) DeclareId(description["id"], object, context);
        if (description.contains("components")) AddComponents(object, description["components"], context);
        if (description.contains("children")) AddChildren(object, description["children"], context, depth, level);
        return object;
    }

private:
    // A limit of the whole build is reported where the file being loaded starts the tree that passed it, with the
    // template where it was passed.
    [[noreturn]] void FailWhole(const LoadContext& context, const std::string& message) const {
        // When the limit is passed directly in the outer file, its current path already says
        // where. Otherwise the outer path points at the instance that started the template, and
        // the inner file and path are added to the message.
        if (&context == m_Outer) context.Fail(message);
        m_Outer->Fail(message + " (reached at " + context.File() + ": " + context.Path() + ")");
    }

    void DeclareId(const Json& id, Object& object, LoadContext& context) {
        LoadContext::PathScope scope(context, ".id");
        if (!id.is_string() || id.get<std::string>().empty()) context.Expected("a non-empty text id", id);
        context.DeclareId(id.get<std::string>(), object);
    }

    void AddComponents(GameObject& object, const Json& components, LoadContext& context) {
        LoadContext::PathScope scope(context, ".components");
        if (!components.is_array()) context.Expected("a list of components", components);
        auto& registry = TypeRegistry::Instance();
        for (std::size_t i = 0; i < components.size(); ++i) {
            LoadContext::PathScope item(context, i);
            const Json& description = components[i];
            if (!description.is_object()) context.Expected("a component {\"type\": ...}", description);
            if (!description.contains("type") || !description["type"].is_string()) {
                LoadContext::PathScope typeScope(context, ".type");
                context.Fail("expected the component's type name");
            }
            const std::string typeName = description["type"].get<std::string>();
            const TypeInfo* type = registry.Find(typeName);
            // The kind check is what makes the static_cast to Component below valid. A type
            // without createObject cannot be made from content and gets the same error.
            if (!type || type->kind != TypeKind::Component || !type->createObject) {
                LoadContext::PathScope typeScope(context, ".type");
                context.Fail(WithHint(Quoted(typeName) + " is not a component type", typeName,
                                      registry.Names(TypeKind::Component)));
            }
            std::unique_ptr<Object> made = type->createObject();
            auto* component = static_cast<Component*>(made.release());
            // The object takes ownership before the id and fields are read; the raw pointer is
            // used from here on only to fill the component in.
            object.AddComponentInstance(std::unique_ptr<Component>(component));
            if (description.contains("id")) DeclareId(description["id"], *component, context);
            if (description.contains("enabled")) {
                LoadContext::PathScope enabledScope(context, ".enabled");
                bool enabled = true;
                FieldCodec<bool>::Read(description["enabled"], enabled, context);
                component->SetEnabled(enabled);
            }
            // The registered cast gives the address of the concrete type as a void*, which need
            // not equal the address of its Object base. The field readers expect the former.
            ReadFields(*type, type->castFromObject(*component), description, context, {"type", "id", "enabled"});
        }
    }

    void AddChildren(GameObject& object, const Json& children, LoadContext& context, int depth, int level) {
        LoadContext::PathScope scope(context, ".children");
        if (!children.is_array()) context.Expected("a list of object descriptions", children);
        for (std::size_t i = 0; i < children.size(); ++i) {
            LoadContext::PathScope item(context, i);
            Build(children[i], &object.transform(), context, depth, level + 1);
        }
    }

    // Builds the template first and then applies the instance's own keys over it, so a key given
    // in the instance wins over the template's. What the instance adds, such as ids, overrides and
    // components, is read in the outer context and so can refer to ids of the outer file.
    GameObject& BuildInstance(const Json& description, Transform* parent, LoadContext& context, int depth, int level) {
        for (auto it = description.begin(); it != description.end(); ++it)
            if (std::find(kInstanceKeys.begin(), kInstanceKeys.end(), it.key()) == kInstanceKeys.end()) {
                LoadContext::PathScope scope(context, "." + it.key());
                context.Fail(WithHint("a template instance has no key " + Quoted(it.key()), it.key(), kInstanceKeys));
            }
        std::shared_ptr<const Template> source;
        {
            LoadContext::PathScope scope(context, ".template");
            // The name is wrapped in an object so that a null or non-text "template" fails as a
            // bad reference; passing a bare null would be accepted and return an empty pointer.
            source = ReadTemplateReference(Json{{"template", description["template"]}}, context);
            // This is the limit that stops a template whose root is an instance of itself: such a
            // chain never goes down a level and never creates an object, so neither of the other
            // limits would end it.
            if (depth >= kMaximumTemplateDepth)
                context.Fail("templates nest deeper than " + std::to_string(kMaximumTemplateDepth) +
                             " (does a template contain itself?)");
        }
        // The template's own ids and references stay inside its file.
        LoadContext inner(source->File());
        GameObject& root = Build(source->Description(), parent, inner, depth + 1, level);
        // Runs before the instance's changes are applied. The queued lookups hold addresses of
        // fields and of `inner`, which dies at the end of this method. Run later, they could also
        // undo an override that sets a reference to null, or write into a list that an override
        // has replaced.
        inner.RunDeferred();
        for (const char* key : {"name", "active", "layer", "tag", "position", "rotation", "scale"})
            if (description.contains(key)) ApplyObjectKey(root, key, description[key], context);
        if (description.contains("id")) DeclareId(description["id"], root, context);
        // Overrides come before the added components and children, so their paths and component
        // names can only match what the template itself contains.
        if (description.contains("overrides")) ApplyOverrides(root, description["overrides"], context);
        if (description.contains("components")) AddComponents(root, description["components"], context);
        if (description.contains("children")) AddChildren(root, description["children"], context, depth, level);
        return root;
    }

    void ApplyOverrides(GameObject& root, const Json& overrides, LoadContext& context) {
        LoadContext::PathScope scope(context, ".overrides");
        if (!overrides.is_object()) context.Expected("an object of \"path#Component\": {fields}", overrides);
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            LoadContext::PathScope entry(context, "[" + Quoted(it.key()) + "]");
            const std::string& key = it.key();
            // "Arm#Light" splits at position 3 into the path "Arm" and the type "Light"; "#Light"
            // has an empty path and means the root. Without a '#', substr takes the whole key as
            // the path, and the values change the object itself instead of a component.
            const auto hash = key.find('#');
            const std::string path = key.substr(0, hash);
            GameObject* target = &root;
            if (!path.empty()) {
                Transform* found = root.transform().Find(path);
                if (!found) context.Fail("the template has no child at " + Quoted(path));
                target = &found->gameObject();
            }
            if (!it.value().is_object()) context.Expected("an object of overridden values", it.value());
            if (hash == std::string::npos) {
                const std::vector<std::string> keys = {"name", "active", "layer", "tag", "position", "rotation", "scale"};
                for (auto value = it.value().begin(); value != it.value().end(); ++value) {
                    if (std::find(keys.begin(), keys.end(), value.key()) == keys.end())
                        context.Fail(WithHint("an object override has no key " + Quoted(value.key()), value.key(), keys));
                    ApplyObjectKey(*target, value.key(), value.value(), context);
                }
                continue;
            }
            const std::string typeName = key.substr(hash + 1);
            auto& registry = TypeRegistry::Instance();
            Component* component = nullptr;
            const TypeInfo* type = nullptr;
            // The name must equal the registered type name. With several components of one type on
            // the object, the first one is taken and the others cannot be reached by an override.
            for (const auto& candidate : target->Components()) {
                const TypeInfo* candidateType = registry.FindFor(*candidate);
                if (candidateType && candidateType->name == typeName) {
                    component = candidate.get();
                    type = candidateType;
                    break;
                }
            }
            if (!component) {
                std::vector<std::string> names;
                for (const auto& candidate : target->Components())
                    if (const TypeInfo* t = registry.FindFor(*candidate)) names.push_back(t->name);
                context.Fail(WithHint("the object " + Quoted(target->Name()) + " has no " + Quoted(typeName) +
                                          " component",
                                      typeName, names));
            }
            if (it.value().contains("enabled")) {
                bool enabled = true;
                FieldCodec<bool>::Read(it.value()["enabled"], enabled, context);
                component->SetEnabled(enabled);
            }
            // Only the listed fields change; the rest keep what the template gave them. A list
            // field is replaced as a whole, because the vector codec clears it first.
            ReadFields(*type, type->castFromObject(*component), it.value(), context, {"enabled"});
        }
    }

    Scene& m_Scene;
    const LoadContext* m_Outer = nullptr;  // the file being loaded (templates are read in contexts of their own)
    int m_BaseLevel = 0;                   // objects above the tree's root (a copy made under a parent)
    // Objects created so far in this build, templates included; it never goes down.
    int m_Built = 0;
};

// Keeps the engine's wake batch balanced and removes a half-built copy when content fails.
class BuildGuard {
public:
    BuildGuard() { Engine::Current().BeginWakeBatch(); }
    // Runs on success and on failure. If RunDeferred or the placement throws after Built was
    // called, the object is still uncommitted and is destroyed here, while the wake batch is open.
    // The Ref is asked again because the object may already be gone.
    ~BuildGuard() {
        if (m_Built && !m_Committed) {
            if (GameObject* built = m_Built.Get()) {
                built->MarkDestroyingFlag();
                Engine::Current().Destroy(*built);
            }
        }
        Engine::Current().EndWakeBatch();
    }
    void Built(GameObject& object) { m_Built = Ref<GameObject>(&object); }
    // Call this last, once nothing more can fail: from then on the destructor leaves the object in
    // place and only ends the batch.
    void Commit() { m_Committed = true; }

private:
    Ref<GameObject> m_Built;
    bool m_Committed = false;
};

// A new object goes into the scene of its parent, so a tree does not span two scenes; without a
// parent the active scene is used.
Scene& SceneFor(Transform* parent) { return parent ? parent->gameObject().scene() : Engine::Current().ActiveScene(); }

}  // namespace

const std::string& TemplateName(const Template& source) { return source.Name(); }

// Returns an empty pointer only for JSON null, so a caller that allows null must check for it. The
// shared pointer keeps the template alive while its description is being read.
std::shared_ptr<const Template> ReadTemplateReference(const Json& json, LoadContext& context) {
    if (json.is_null()) return nullptr;
    if (!json.is_object() || !json.contains("template") || !json["template"].is_string())
        context.Expected(R"(null or {"template": "Name"})", json);
    const std::string name = json["template"].get<std::string>();
    auto& assets = AssetDatabase::Current();
    // Asking first lets a misspelt name fail with the path, a suggestion and the note about
    // unreadable files.
    if (!assets.HasTemplate(name))
        context.Fail(WithHint("there is no template " + Quoted(name), name, assets.TemplateNames()) + assets.UnreadableNote());
    return assets.LoadTemplate(name);
}

namespace {
// Builds a template under `parent`, placed before it wakes when a placement is given.
GameObject& BuildTemplate(const Template& source, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
    // Declared first so that it is destroyed last: the wake batch ends only after the builder and
    // the context are gone.
    BuildGuard guard;
    LoadContext context(source.File());
    Builder builder(SceneFor(parent), parent);
    GameObject& made = builder.Build(source.Description(), parent, context, 1);
    guard.Built(made);
    context.RunDeferred();
    // Placement applies only when both values are given, and it replaces the position and rotation
    // that the template's root had.
    if (position && rotation) made.transform().SetPositionAndRotation(*position, *rotation);
    guard.Commit();
    return made;
}
}  // namespace

GameObject& Instantiate(const Template& source, Transform* parent) {
    return BuildTemplate(source, parent, nullptr, nullptr);
}

GameObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return BuildTemplate(source, parent, &position, &rotation);
}

namespace {

// Gives ids to the whole tree in a pass of its own, before any field is written. A reference to an
// object further on in the tree can then be written as an id and not as an external instance. An
// object with instance id 12 becomes "o12", a component with 13 becomes "c13".
void AssignIds(GameObject& object, SaveContext& context) {
    context.AssignLocalId(object, fmt::format("o{}", object.InstanceId()));
    for (const auto& component : object.Components())
        context.AssignLocalId(*component, fmt::format("c{}", component->InstanceId()));
    for (Transform* child : object.transform().children()) AssignIds(child->gameObject(), context);
}

// Writes the same keys that Build accepts, so the result can be built directly. AssignIds must
// have run on this tree with the same context, since the ids are dereferenced without a check.
// `worldPlacement` affects only the object it is called for; children are written with local
// values, relative to the parent described around them.
Json Describe(GameObject& object, SaveContext& context, bool worldPlacement) {
    Json description = Json::object();
    auto& registry = TypeRegistry::Instance();
    description["id"] = *context.LocalId(object);
    description["name"] = object.Name();
    description["active"] = object.activeSelf();
    description["layer"] = object.layer();
    description["tag"] = object.tag();
    const Transform& transform = object.transform();
    description["position"] = FieldCodec<Vector3>::Write(worldPlacement ? transform.position() : transform.localPosition(), context);
    description["rotation"] = FieldCodec<Quaternion>::Write(worldPlacement ? transform.rotation() : transform.localRotation(), context);
    description["scale"] = FieldCodec<Vector3>::Write(worldPlacement ? transform.lossyScale() : transform.localScale(), context);
    Json components = Json::array();
    for (const auto& component : object.Components()) {
        // A transform needs no entry: its values are already written as position, rotation and
        // scale, and each created object has one of its own. Components on their way out are not
        // copied.
        if (dynamic_cast<Transform*>(component.get()) || component->IsDestroying()) continue;
        const TypeInfo* type = registry.FindFor(*component);
        if (!type) {
            log::Warning(fmt::format("copying '{}': the component {} is not registered and is left out", object.Name(),
                                     component->TypeName()));
            continue;
        }
        Json entry = Json::object();
        entry["type"] = type->name;
        entry["id"] = *context.LocalId(*component);
        entry["enabled"] = component->Enabled();
        const void* target = type->castFromObject(*component);
        // The fields share one JSON object with "type", "id" and "enabled", so a field with one of
        // those names would overwrite that entry.
        for (const auto& field : type->fields) entry[field.name] = field.write(target, context);
        components.push_back(std::move(entry));
    }
    description["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : transform.children())
        if (!child->gameObject().IsDestroying()) children.push_back(Describe(child->gameObject(), context, false));
    description["children"] = std::move(children);
    return description;
}

}  // namespace

// The root keeps its local placement here. Targets outside the tree are noted in the caller's
// context as the fields are written.
Json DescribeObject(GameObject& object, SaveContext& context) {
    AssignIds(object, context);
    return Describe(object, context, false);
}

GameObject& Instantiate(GameObject& original, Transform* parent) {
    if (!original.IsAlive()) throw NullReferenceException("The object to copy has been destroyed.");
    SaveContext save;
    AssignIds(original, save);
    // The description is finished before anything is created, so copying an object under one of
    // its own children does not pick up the new objects. Without a parent the root is written with
    // world values: a child at local [1, 0, 0] under an unrotated, unscaled parent at [10, 0, 0]
    // gives a copy at [11, 0, 0]. With a parent the local values are kept and apply relative to
    // the new parent.
    const Json description = Describe(original, save, parent == nullptr);
    BuildGuard guard;
    LoadContext context("copy of '" + original.Name() + "'");
    // Fields that point outside the copied tree were written as instance numbers. Handing those
    // objects to the load context lets the copy refer to the same ones as the original.
    for (const auto& [id, object] : save.External()) context.AddExternal(id, *object);
    Builder builder(SceneFor(parent), parent);
    GameObject& made = builder.Build(description, parent, context, 1);
    guard.Built(made);
    context.RunDeferred();
    guard.Commit();
    return made;
}

void LoadSceneObjects(Scene& scene, const Json& description, const std::string& file, Transform* parent) {
    LoadContext context(file);
    if (!description.is_object()) context.Expected("a scene {\"objects\": [...]}", description);
    for (auto it = description.begin(); it != description.end(); ++it)
        if (it.key() != "objects") {
            LoadContext::PathScope scope(context, "." + it.key());
            context.Fail(WithHint("a scene has no key " + Quoted(it.key()), it.key(), {"objects"}));
        }
    // One builder and one context serve all the roots, so the object limit covers the whole file
    // and an id declared under one root can be used under another.
    Builder builder(scene);
    // A description without "objects" is valid and adds nothing.
    if (description.contains("objects")) {
        LoadContext::PathScope scope(context, ".objects");
        const Json& objects = description["objects"];
        if (!objects.is_array()) context.Expected("a list of object descriptions", objects);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            LoadContext::PathScope item(context, i);
            builder.Build(objects[i], parent, context, 1);
        }
    }
    // Runs after the last root, so a reference may name an object that comes later in the list.
    context.RunDeferred();
}

void LoadSceneFromContent(Scene& scene, const std::string& name) {
    auto& assets = AssetDatabase::Current();
    // Thrown directly as a ContentError because no file has been opened yet and so there is no
    // context to report a path.
    if (!assets.HasScene(name))
        throw ContentError(WithHint("there is no scene " + Quoted(name), name, assets.SceneNames()) + assets.UnreadableNote());
    LoadSceneObjects(scene, assets.SceneJson(name), assets.SceneFileName(name));
}

}  // namespace platform
