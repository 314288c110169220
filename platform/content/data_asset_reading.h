#pragma once
// Reading a data asset's description {"type": NAME, fields...}, shared by the first load and by the hot reload,
// so that both refuse the same files with the same messages.
#include "platform/content/load_context.h"
#include "platform/content/type_registry.h"

namespace platform {

class Object;

// The registered data asset type the description names; a description that is not an object, has no type name,
// or names a type that is not a data asset fails on `context` (at ".type" for the name).
const TypeInfo& DataAssetTypeOf(const Json& description, LoadContext& context);

// Every field of the description but "type" read onto `asset`, an object of `type`; an unknown field fails.
void ReadDataAssetFields(const TypeInfo& type, Object& asset, const Json& description, LoadContext& context);

}  // namespace platform
