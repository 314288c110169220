#pragma once
// JsonConverter: an object's registered fields to compact JSON text and back, through the type registry.
// Works for components, data assets (their most-derived registered type) and registered records.
//
//   std::string text = JsonConverter::ObjectToJson(record);   // {"totalCoins":5}
//   JsonConverter::JsonToObject(record, R"({"totalCoins": 7})");
//
// Failures are soft: a warning "Error: " + what went wrong is logged and "{ }" or false comes back.
// JsonToObject sets the fields named in the text (other names are passed over); fields read before a failure
// stay overwritten.
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/object.h"

namespace Engine::utility {

class JsonConverter {
public:
    JsonConverter() = delete;

    template <class TObject>
    static std::string ObjectToJson(const TObject& obectConvert) {
        if constexpr (std::is_base_of_v<platform::Object, TObject>)
            return ObjectToJson(static_cast<const platform::Object&>(obectConvert));
        else
            return RecordToJson(typeid(TObject), &obectConvert);
    }

    template <class TObject>
    static bool JsonToObject(TObject& obectConvert, const std::string& contents) {
        if constexpr (std::is_base_of_v<platform::Object, TObject>)
            return JsonToObject(static_cast<platform::Object&>(obectConvert), contents);
        else
            return JsonToRecord(typeid(TObject), &obectConvert, contents);
    }

    static std::string ObjectToJson(const platform::Object& object);
    static bool JsonToObject(platform::Object& object, const std::string& contents);

    // What failures answer.
    static constexpr const char* kFailedJson = "{ }";

private:
    static std::string RecordToJson(std::type_index type, const void* record);
    static bool JsonToRecord(std::type_index type, void* record, const std::string& contents);
};

}  // namespace Engine::utility
