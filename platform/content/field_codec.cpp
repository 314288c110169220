/*
 * Implements the parts of the field codecs that need the type registry, the asset database and the
 * scene classes: colours, records and object references. A record goes field by field through the
 * read and write functions in its TypeInfo, so a nested record comes back here through its own
 * codec. A reference is written in the form that suits where its target lives, and is turned back
 * into an object in a later, deferred step. The colour and record readers rely on the context's
 * Fail and Expected not returning.
 */
#include "platform/content/field_codec.h"

#include <cctype>

#include "platform/content/asset_database.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace platform {

void FieldCodec<Color>::Read(const Json& json, Color& value, LoadContext& context) {
    if (json.is_string()) {
        const auto text = json.get<std::string>();
        auto hex = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // The shape is checked before hex runs, because std::stoi would throw its own exception on
        // "zz" and would accept "1g" as 1. "#FF8000" has 7 characters and gives 255/255 = 1,
        // 128/255 = about 0.5, 0, and an alpha of 1.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!shaped) context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Quoted(text));
        value = {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    // ReadFloats<3> fills only r, g and b, so alpha is set here; otherwise it would keep what the
    // field held before.
    if (json.is_array() && json.size() == 3) {
        detail::ReadFloats<3>(json, &value.r, context, "a colour [r, g, b] or [r, g, b, a]");
        value.a = 1.0f;
        return;
    }
    detail::ReadFloats<4>(json, &value.r, context, "a colour [r, g, b] or [r, g, b, a]");
}

const TypeInfo& RecordType(std::type_index type, const char* cppName) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    // An unregistered type is a mistake in the program, not in the content, so the exception
    // carries the C++ name and no file or path.
    if (!info)
        throw InvalidOperationException(std::string("The record type ") + cppName +
                                        " is not registered (its library's registration function names it with Registration::Type).");
    return *info;
}

void ReadRecord(const TypeInfo& type, void* record, const Json& json, LoadContext& context) {
    if (!json.is_object()) context.Expected("an object with the fields of " + type.name, json);
    // Only the keys present are visited, so a field the JSON leaves out keeps the value the record
    // already has.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        LoadContext::PathScope scope(context, "." + it.key());
        if (!field) {
            std::vector<std::string> names;
            for (const auto& f : type.fields) names.push_back(f.name);
            const std::string message = type.name + " has no field " + Quoted(it.key()) + DidYouMean(it.key(), names);
            if (!context.Lenient()) context.Fail(message);
            log::Warning(context.File() + ": " + context.Path() + ": " + message + "; ignored");
            continue;
        }
        field->read(record, it.value(), context);
    }
}

Json WriteRecord(const TypeInfo& type, const void* record, SaveContext& context) {
    // Starting from an object rather than a null value makes a record without fields write {},
    // which ReadRecord accepts.
    Json json = Json::object();
    for (const auto& field : type.fields) json[field.name] = field.write(record, context);
    return json;
}

// `path` was taken while the field was being read. This runs later, when the context's own path
// has moved on, so errors are built from the argument instead of going through Fail.
Object* ResolveReference(const Json& json, LoadContext& context, const std::string& path) {
    auto fail = [&](const std::string& message) -> Object* {
        throw ContentError(OneLine(context.File() + ": " + path + ": " + message));
    };
    if (json.contains("id")) {
        if (!json["id"].is_string()) return fail("expected {\"id\": \"text\"}");
        const auto id = json["id"].get<std::string>();
        if (Object* found = context.FindId(id)) return found;
        return fail("no object or component has the id " + Quoted(id) + " in this file");
    }
    if (json.contains("asset")) {
        if (!json["asset"].is_string()) return fail("expected {\"asset\": \"Name\"}");
        const auto name = json["asset"].get<std::string>();
        auto& assets = AssetDatabase::Current();
        if (!assets.HasAsset(name))
            return fail("there is no data asset " + Quoted(name) + DidYouMean(name, assets.AssetNames()) +
                        assets.UnreadableNote());
        return &assets.LoadAsset(name);
    }
    if (json.contains("instance")) {
        if (!json["instance"].is_number_unsigned()) return fail("expected {\"instance\": number}");
        // An unknown number and an object destroyed in the meantime both give null without an
        // error.
        if (Object* found = context.FindExternal(json["instance"].get<std::uint64_t>())) return found->IsAlive() ? found : nullptr;
        return nullptr;
    }
    return fail("expected null, {\"id\": ...} or {\"asset\": ...}");
}

Json WriteReference(Object* target, SaveContext& context) {
    if (!target || !target->IsAlive()) return nullptr;
    // The local id is tried first, so a target that has one is looked up among the objects being
    // built and not in the asset database or among the externals.
    if (const std::string* id = context.LocalId(*target)) return Json{{"id", *id}};
    if (dynamic_cast<DataAsset*>(target)) return Json{{"asset", target->Name()}};
    context.NoteExternal(*target);
    return Json{{"instance", target->InstanceId()}};
}

// Null goes in and comes out as null, since dynamic_cast passes it through; a data asset gives
// null too, having no scene object.
GameObject* AsGameObject(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) return gameObject;
    if (auto* component = dynamic_cast<Component*>(object)) return &component->gameObject();
    return nullptr;
}

Component* AsComponent(Object* object) { return dynamic_cast<Component*>(object); }

}  // namespace platform
