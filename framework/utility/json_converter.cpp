/*
 * Converts between an object's registered fields and JSON text, driven by the TypeInfo that the
 * type registry holds for it. The four entry points share one path: TypeOf finds the type or
 * throws, then WriteFields or ReadFields walks the fields through an untyped pointer. The object
 * versions get that pointer from castFromObject, while the record versions pass on the one they
 * were given. Helpers are free to throw, because each entry point catches std::exception, logs it
 * through ReportFailure and returns its failure value.
 */
#include "framework/utility/json_converter.h"

#include <exception>

#include "framework/utility/readable_type_name.h"
#include "platform/content/load_context.h"
#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"

namespace Engine::utility {
namespace {

using platform::Json;

constexpr const char* kSourceName = "JSON text";

// "Error: " and the failure's message (the JSON library's "[json.exception...] " prefix left out).
void ReportFailure(const std::exception& error) {
    std::string message = error.what();
    const auto end = message.find("] ");
    if (message.rfind("[json.exception.", 0) == 0 && end != std::string::npos) message.erase(0, end + 2);
    platform::log::Warning("Error: " + message);
}

const platform::TypeInfo& TypeOf(const platform::Object& object) {
    const platform::TypeInfo* info = platform::TypeRegistry::Instance().FindFor(object);
    if (!info)
        throw platform::ArgumentException("The type " + ReadableTypeName(typeid(object)) +
                                          " is not registered, so it has no fields to convert.");
    return *info;
}

const platform::TypeInfo& TypeOf(std::type_index type) {
    const platform::TypeInfo* info = platform::TypeRegistry::Instance().Find(type);
    if (!info)
        throw platform::ArgumentException("The type " + ReadableTypeName(type) +
                                          " is not registered, so it has no fields to convert.");
    return *info;
}

// Compact, with the fields in their registration order (a JSON object value would sort them by name).
std::string WriteFields(const platform::TypeInfo& type, const void* target) {
    platform::SaveContext context;
    std::string text = "{";
    for (const auto& field : type.fields) {
        // Text longer than the opening brace means a field has already been written, so commas
        // fall between fields. A type without fields gives "{}", which differs from kFailedJson by
        // the space.
        if (text.size() > 1) text += ',';
        text += Json(field.name).dump() + ':' + field.write(target, context).dump();
    }
    return text + "}";
}

// Sets the fields the text names; names the type does not have are passed over.
void ReadFields(const platform::TypeInfo& type, void* target, const std::string& contents) {
    // The whole text is parsed before the first field is set, so malformed JSON leaves the target
    // untouched.
    const Json json = Json::parse(contents);
    platform::LoadContext context(kSourceName);
    if (!json.is_object()) context.Expected("an object with the fields of " + type.name, json);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const platform::FieldInfo* field = type.FindField(it.key());
        if (!field) continue;
        // The scope lives for one pass of the loop, so the path added for this key covers this
        // field's read alone.
        platform::LoadContext::PathScope scope(context, "." + it.key());
        field->read(target, it.value(), context);
    }
    context.RunDeferred();
}

}  // namespace

std::string JsonConverter::ObjectToJson(const platform::Object& object) {
    try {
        const platform::TypeInfo& type = TypeOf(object);
        // The cast drops const to suit castFromObject; WriteFields takes the result as a const
        // pointer again.
        return WriteFields(type, type.castFromObject(const_cast<platform::Object&>(object)));
    } catch (const std::exception& error) {
        ReportFailure(error);
        return kFailedJson;
    }
}

bool JsonConverter::JsonToObject(platform::Object& object, const std::string& contents) {
    try {
        const platform::TypeInfo& type = TypeOf(object);
        ReadFields(type, type.castFromObject(object), contents);
        return true;
    } catch (const std::exception& error) {
        ReportFailure(error);
        return false;
    }
}

std::string JsonConverter::RecordToJson(std::type_index type, const void* record) {
    try {
        return WriteFields(TypeOf(type), record);
    } catch (const std::exception& error) {
        ReportFailure(error);
        return kFailedJson;
    }
}

bool JsonConverter::JsonToRecord(std::type_index type, void* record, const std::string& contents) {
    try {
        ReadFields(TypeOf(type), record, contents);
        return true;
    } catch (const std::exception& error) {
        ReportFailure(error);
        return false;
    }
}

}  // namespace Engine::utility
