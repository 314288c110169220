#pragma once
// The type registry: one table from type names to factories, fields and callable operations, used to load
// content, to copy live objects and to call designer-wired events.
//
// A type describes itself in a static Reflect function, and its library's registration function registers it
// under its content name (registration.h):
//
//   // money.h: reflect.h declares TypeBuilder without the JSON behind it
//   class Money : public platform::Component {
//   public:
//       static void Reflect(platform::TypeBuilder<Money>& type);
//   private:
//       int _value = 1;
//   };
//
//   // money.cpp: includes type_builder.h
//   void Money::Reflect(platform::TypeBuilder<Money>& type) {
//       type.Base<LegCollision>()                 // inherit the registered base's fields and operations
//           .Field("_value", &Money::_value)
//           .Operation("Collect", &Money::Collect) // void() or void(Arg) with a JSON-readable Arg
//           .Order(-80);                           // execution order, when not 0
//   }
//
//   void RegisterLevelObjectsLibrary(platform::Registration& registration) {
//       registration.Type<Money>("Money");
//   }
//
// The same works for data assets (derived from platform::DataAsset) and for plain records (structs used as
// field values or saved values: registration.Type<Data>("Engine.Coin.Data")). Field types are read and
// written by FieldCodec<T> (field_codec.h): numbers, bool, strings, vectors, colours, enums, std::vector,
// records, Ref<T> to objects and assets, Prefab<T> templates and WiredEvent lists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/reflect.h"
#include "platform/core/object.h"

namespace platform {

enum class TypeKind { Component, DataAsset, Record };

struct FieldInfo {
    std::string name;
    // `target` points at the object (or record) the field belongs to.
    std::function<void(void* target, const Json& value, LoadContext& context)> read;
    std::function<Json(const void* target, SaveContext& context)> write;
};

struct OperationInfo {
    std::string name;
    int argumentCount = 0;
    std::function<void(void* target, const Json& arguments, LoadContext& context)> call;
    // Reads the arguments as `call` would, without calling: wired events check theirs when the file loads.
    std::function<void(const Json& arguments, LoadContext& context)> check;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Component;
    std::function<std::unique_ptr<Object>()> createObject;  // components and data assets
    std::function<void*(Object&)> castFromObject;            // Object -> this type, or nullptr
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::optional<int> executionOrder;
    // Fills fields and operations; run once, on first lookup, so bases registered in any order are found.
    std::function<void(TypeInfo&)> reflect;
    bool reflected = false;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Adds a type; the same type under the same name again is a no-op, another type under a known name an error.
    TypeInfo& Add(TypeInfo info);
    bool Contains(std::type_index type) const;
    // Lookups return fully reflected types.
    const TypeInfo* Find(std::string_view name);
    const TypeInfo* Find(std::type_index type);
    // The registered type of an object's most-derived class, or nullptr.
    const TypeInfo* FindFor(const Object& object);
    std::vector<std::string> Names(std::optional<TypeKind> kind = std::nullopt) const;

private:
    void EnsureReflected(TypeInfo& info);
    std::vector<std::unique_ptr<TypeInfo>> m_Types;  // in the order registered
    std::unordered_map<std::string, TypeInfo*> m_ByName;
    std::unordered_map<std::type_index, TypeInfo*> m_ByType;
};

// The closest candidate to `word` by edit distance, or empty when nothing is close; for "did you mean" hints.
// Words longer than kLongestHintedWord get no hint (the search is quadratic in the word's length).
inline constexpr std::size_t kLongestHintedWord = 64;
std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates);
// "; did you mean "NAME"?" with the closest candidate, or empty.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace platform

#include "platform/content/type_builder.h"
