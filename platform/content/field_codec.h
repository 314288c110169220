/*
 * Converts field values to and from JSON through one FieldCodec specialization per kind of type,
 * each a static Read and Write. Compound codecs hand their parts to other codecs: a vector to its
 * element's, a quaternion to Vector3's, a record to those of its fields. Read fills a caller's
 * variable in place or fails through the LoadContext, whose Fail and Expected are relied on not to
 * return. References are the exception to reading at once: their Read only queues the lookup,
 * which fills the field when the context runs its deferred work. Copying an object writes its
 * fields and reads them back, so a change to one half of a codec needs the matching change in the
 * other.
 */
#pragma once
// FieldCodec<T>: how a field of type T is read from and written to content JSON.
//   numbers and bool; std::string; Vector2/3/4 as [x, y, z]; Quaternion as Euler degrees [x, y, z];
//   Color as [r, g, b(, a)] or "#RRGGBB(AA)"; enums as integers, or as names where EnumNames<E> is given;
//   std::vector<T> as arrays; registered records as objects of their fields;
//   Ref<T> as null, {"id": "..."} (an object or component of the same file), {"asset": "Name"} (a data asset);
//   Prefab<T> (prefab.h; its codec is in template.h) as {"template": "Name"}; WiredEvent (wired_event.h) as a list
//   of calls.
// Every failure names the file, the JSON path and what was expected (LoadContext::Expected).
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/enum_names.h"
#include "platform/content/load_context.h"
#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/core/message_text.h"
#include "platform/core/ref.h"

namespace platform {

class GameObject;
class Component;
struct TypeInfo;

// Only a JSON boolean is accepted: 0 and 1 fail instead of being converted.
template <>
struct FieldCodec<bool> {
    static void Read(const Json& json, bool& value, LoadContext& context) {
        if (!json.is_boolean()) context.Expected("true or false", json);
        value = json.get<bool>();
    }
    static Json Write(bool value, SaveContext&) { return value; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& json, T& value, LoadContext& context) {
        if (json.is_number_integer()) {
            const auto wide = json.get<long long>();
            // The upper bound is compared as unsigned because the maximum of an unsigned 64-bit T
            // does not fit a long long. The wide > 0 test keeps negative values out of that
            // comparison, where -5 would turn into a huge number. For an 8-bit unsigned T, -1
            // fails the first test and 300 fails the second, being above 255.
            if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (wide > 0 && static_cast<unsigned long long>(wide) >
                                 static_cast<unsigned long long>(std::numeric_limits<T>::max())))
                context.Fail("expected a whole number that fits (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
                             std::to_string(std::numeric_limits<T>::max()) + "), got " + json.dump());
            value = static_cast<T>(wide);
        } else if (json.is_number_unsigned()) {
            const auto wide = json.get<unsigned long long>();
            if (wide > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                context.Fail("expected a whole number that fits (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
                             std::to_string(std::numeric_limits<T>::max()) + "), got " + json.dump());
            value = static_cast<T>(wide);
        } else {
            // A number written with a decimal point lands here too, even 2.0, because the JSON
            // library stores it as floating point.
            context.Expected("a whole number", json);
        }
    }
    static Json Write(T value, SaveContext&) { return value; }
};

namespace detail {
// A JSON number as a T, when it is finite and T can hold it (converting a double beyond a float's range to a
// float is undefined, not infinity).
template <class T>
bool ReadFinite(const Json& json, T& value) {
    // Returns false and leaves `value` alone on failure; the callers turn that into a message. For
    // a float, 1e39 is refused because it is above about 3.4e38, while the same number is fine for
    // a double.
    if (!json.is_number()) return false;
    const double wide = json.get<double>();
    if (!std::isfinite(wide) || std::abs(wide) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    value = static_cast<T>(wide);
    return true;
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& json, T& value, LoadContext& context) {
        // Checked apart from ReadFinite, which also refuses non-numbers, so that a wrong type and
        // an unusable number get different messages.
        if (!json.is_number()) context.Expected("a number", json);
        if (!detail::ReadFinite(json, value))
            context.Fail(std::string("expected a finite number (at most ") +
                         (std::is_same_v<T, float> ? "3.4e38" : "1.8e308") + " either way), got " + json.dump());
    }
    static Json Write(T value, SaveContext&) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& json, std::string& value, LoadContext& context) {
        if (!json.is_string()) context.Expected("a text", json);
        value = json.get<std::string>();
    }
    static Json Write(const std::string& value, SaveContext&) { return value; }
};

namespace detail {
// Writes N floats starting at `out`. Callers pass the address of a first member such as &value.x,
// so the members of the vector and colour types must stay consecutive floats in the order of the
// JSON array. The array must have exactly N elements. A failure part way leaves the earlier
// elements already written.
template <int N>
void ReadFloats(const Json& json, float* out, LoadContext& context, const char* what) {
    if (!json.is_array() || json.size() != static_cast<std::size_t>(N)) context.Expected(what, json);
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
        if (!json[i].is_number()) context.Expected(what, json);
        if (!ReadFinite(json[i], out[i])) context.Fail(std::string("expected ") + what + " of finite numbers");
    }
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& json, Vector2& value, LoadContext& context) {
        detail::ReadFloats<2>(json, &value.x, context, "[x, y]");
    }
    static Json Write(const Vector2& value, SaveContext&) { return Json::array({value.x, value.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& json, Vector3& value, LoadContext& context) {
        detail::ReadFloats<3>(json, &value.x, context, "[x, y, z]");
    }
    static Json Write(const Vector3& value, SaveContext&) { return Json::array({value.x, value.y, value.z}); }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& json, Vector4& value, LoadContext& context) {
        detail::ReadFloats<4>(json, &value.x, context, "[x, y, z, w]");
    }
    static Json Write(const Vector4& value, SaveContext&) {
        return Json::array({value.x, value.y, value.z, value.w});
    }
};
// Content holds three angles, so a raw four-number quaternion is refused by the element count. [0,
// 90, 0] is a quarter turn about y. Writing converts back to angles, which may differ from those
// typed in while describing the same rotation.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& json, Quaternion& value, LoadContext& context) {
        Vector3 degrees;
        detail::ReadFloats<3>(json, &degrees.x, context, "Euler angles in degrees [x, y, z]");
        value = EulerDegrees(degrees);
    }
    static Json Write(const Quaternion& value, SaveContext& context) {
        return FieldCodec<Vector3>::Write(ToEulerDegrees(value), context);
    }
};
template <>
struct FieldCodec<Color> {
    static void Read(const Json& json, Color& value, LoadContext& context);
    static Json Write(const Color& value, SaveContext&) { return Json::array({value.r, value.g, value.b, value.a}); }
};

// Reads and writes enum values by searching the EnumNames<E> table linearly. The match on a name
// is exact, including case. An enum without a table does not compile as a field.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    // Only the named values are accepted, by name or by number: code indexes tables with enum values, so a value
    // outside them must never get in.
    static_assert(EnumNames<E>::defined,
                  "an enum field needs its content names (GRIPLING_ENUM_NAMES beside the enum) so its range is known");
    static std::string Names() {
        std::string names;
        for (const auto& [entry, name] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(name);
        return names;
    }
    static std::string Numbers() {
        std::string numbers;
        for (const auto& [entry, name] : EnumNames<E>::values)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(static_cast<long long>(entry));
        return numbers;
    }
    static void Read(const Json& json, E& value, LoadContext& context) {
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            for (const auto& [entry, name] : EnumNames<E>::values)
                if (text == name) {
                    value = entry;
                    return;
                }
            context.Fail("expected one of " + Names() + ", got " + Quoted(text));
        }
        if (!json.is_number_integer() && !json.is_number_unsigned())
            context.Expected("one of " + Names() + " (or its number: " + Numbers() + ")", json);
        // Going through the integer codec checks the range before anything is narrowed: with an
        // 8-bit unsigned underlying type, 257 fails here, whereas a plain cast would turn it into
        // 1 and could match a real entry.
        Underlying raw{};
        FieldCodec<Underlying>::Read(json, raw, context);
        for (const auto& [entry, name] : EnumNames<E>::values)
            if (static_cast<Underlying>(entry) == raw) {
                value = entry;
                return;
            }
        context.Fail("expected one of " + Names() + " (or its number: " + Numbers() + "), got " + json.dump());
    }
    static Json Write(E value, SaveContext&) {
        // If two names share one value, both can be read, but the one listed first is written.
        for (const auto& [entry, name] : EnumNames<E>::values)
            if (entry == value) return name;
        return static_cast<Underlying>(value);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& json, std::vector<T>& value, LoadContext& context) {
        if (!json.is_array()) context.Expected("a list", json);
        // The list replaces the old contents and is never merged with them. Clearing before
        // resizing makes every element start from its default, so a record element that omits a
        // key does not inherit the value of the element that stood there before.
        value.clear();
        // The full size is set before any element is read because a Ref inside an element queues a
        // lookup that keeps the element's address. Growing the vector one element at a time could
        // move the elements and leave those addresses dangling.
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            LoadContext::PathScope scope(context, i);
            // std::vector<bool> hands out proxy objects that cannot bind to the bool& that Read
            // takes, so the element goes through a local variable.
            if constexpr (std::is_same_v<T, bool>) {
                bool element = false;
                FieldCodec<bool>::Read(json[i], element, context);
                value[i] = element;
            } else {
                FieldCodec<T>::Read(json[i], value[i], context);
            }
        }
    }
    static Json Write(const std::vector<T>& value, SaveContext& context) {
        Json array = Json::array();
        for (const auto& element : value) {
            if constexpr (std::is_same_v<T, bool>)
                array.push_back(static_cast<bool>(element));
            else
                array.push_back(FieldCodec<T>::Write(element, context));
        }
        return array;
    }
};

// ---- Records: plain structs registered as types (Registration::Type) ----
void ReadRecord(const TypeInfo& type, void* record, const Json& json, LoadContext& context);
Json WriteRecord(const TypeInfo& type, const void* record, SaveContext& context);
const TypeInfo& RecordType(std::type_index type, const char* cppName);

// Types derived from Object are shut out even if they have a Reflect member: they are held through
// Ref and have an identity, so they must not be read in place as plain values.
template <class T>
concept RecordField = requires { &T::Reflect; } && !std::is_base_of_v<Object, T>;

// The type is looked up in the registry by its typeid on each call, so it must be registered
// before the first read or write. The name passed along serves only the error message.
template <class T>
struct FieldCodec<T, std::enable_if_t<RecordField<T>>> {
    static void Read(const Json& json, T& value, LoadContext& context) {
        ReadRecord(RecordType(typeid(T), typeid(T).name()), &value, json, context);
    }
    static Json Write(const T& value, SaveContext& context) {
        return WriteRecord(RecordType(typeid(T), typeid(T).name()), &value, context);
    }
};

// ---- References ----
// Resolves a reference description to an engine object (at deferred time); nullptr for null.
Object* ResolveReference(const Json& json, LoadContext& context, const std::string& path);
Json WriteReference(Object* target, SaveContext& context);
// Converts a resolved object to the wanted kind: the object itself, a component of a scene object, a component's
// scene object or its transform.
GameObject* AsGameObject(Object* object);
Component* AsComponent(Object* object);

// Defined in reference_conversion.h (needs the scene headers).
template <class T>
Ref<T> FindComponentOn(GameObject& object);

// Tries the object itself first. Failing that, it goes to the scene object that is, or owns, the
// resolved one and searches there, so the id of a scene object can fill a field that wants one of
// its components. An empty Ref means that nothing suitable was found; the caller decides whether
// that is an error.
template <class T>
Ref<T> ConvertReference(Object* object) {
    if (!object) return {};
    if (T* direct = dynamic_cast<T*>(object)) return Ref<T>(direct);
    if constexpr (std::is_polymorphic_v<T>) {
        if (GameObject* owner = AsGameObject(object)) return FindComponentOn<T>(*owner);
    }
    return {};
}

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& json, Ref<T>& value, LoadContext& context) {
        if (json.is_null()) {
            value = {};
            return;
        }
        // Exactly one key is allowed, so {"id": ..., "asset": ...} is refused instead of one of
        // them winning. "instance" is the form WriteReference uses for objects outside the tree
        // being saved.
        if (!json.is_object() || json.size() != 1 ||
            !(json.contains("id") || json.contains("asset") || json.contains("instance")))
            context.Expected(R"(null, {"id": "..."} or {"asset": "..."})", json);
        const std::string path = context.Path();
        // The lookup waits because the target may be described further on in the file. The JSON
        // and the path are captured by value, but the field and the context by reference: the
        // field must not move and the context must live until the deferred work has run. Until
        // then the field keeps its old value.
        context.Defer([&value, json, path, &context] {
            Object* target = ResolveReference(json, context, path);
            value = ConvertReference<T>(target);
            // A null target is accepted and leaves the field empty, as for an external object that
            // has since been destroyed. Only a target that exists but cannot be converted to T is
            // an error.
            if (target && !value)
                throw ContentError(OneLine(context.File() + ": " + path + ": " + Quoted(json.dump()) +
                                           " does not name the kind of object this field holds"));
        });
    }
    static Json Write(const Ref<T>& value, SaveContext& context) {
        T* target = value.Get();
        if (!target) return nullptr;
        Object* object = nullptr;
        // T may be an interface that does not derive from Object. The dynamic_cast then crosses
        // over to the Object part of the same instance, and gives null, written as null, if there
        // is none.
        if constexpr (std::is_base_of_v<Object, T>)
            object = target;
        else
            object = dynamic_cast<Object*>(target);
        return WriteReference(object, context);
    }
};

}  // namespace platform

#include "platform/content/reference_conversion.h"
