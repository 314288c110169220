/*
 * Turns a data asset's JSON into a registered type and then into field values. DataAssetTypeOf
 * comes first, and its result must be the type the asset was created from, because
 * ReadDataAssetFields casts the object through it.
 */
#include "platform/content/data_asset_reading.h"

#include "platform/content/field_codec.h"
#include "platform/core/message_text.h"

namespace platform {

const TypeInfo& DataAssetTypeOf(const Json& description, LoadContext& context) {
    if (!description.is_object()) context.Expected("an object {\"type\": ..., fields...}", description);
    if (!description.contains("type") || !description["type"].is_string()) {
        LoadContext::PathScope scope(context, ".type");
        context.Fail("expected the data asset's type name");
    }
    const std::string typeName = description["type"].get<std::string>();
    auto& registry = TypeRegistry::Instance();
    const TypeInfo* type = registry.Find(typeName);
    // The hot reload creates its copy through createObject, so a type without one is refused here.
    if (!type || type->kind != TypeKind::DataAsset || !type->createObject) {
        LoadContext::PathScope scope(context, ".type");
        context.Fail(Quoted(typeName) + " is not a data asset type" +
                     DidYouMean(typeName, registry.Names(TypeKind::DataAsset)));
    }
    return *type;
}

void ReadDataAssetFields(const TypeInfo& type, Object& asset, const Json& description, LoadContext& context) {
    // Works on a copy because "type" has to go: ReadRecord would refuse it as an unknown field.
    Json fields = description;
    fields.erase("type");
    ReadRecord(type, type.castFromObject(asset), fields, context);
}

}  // namespace platform
