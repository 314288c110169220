/*
 * Turns a C++ type's members into named entries that read, write and call through void pointers.
 * RegisterType builds a TypeInfo, stores in it a function that runs T::Reflect on a TypeBuilder,
 * and adds it to the TypeRegistry. The builder's calls fill the TypeInfo they are given:
 * FieldCodec converts to and from JSON, and Base copies the entries of a base class found in the
 * registry.
 */
#pragma once
// TypeBuilder<T>: the registration face of the type registry (see type_registry.h for an example). Included by the
// .cpp that defines a type's Reflect, with every field codec; headers declare Reflect with reflect.h.
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/content/field_codec.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"

namespace platform {

class Component;
class DataAsset;

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_Info(info) {}

    template <class Member>
    TypeBuilder& Field(std::string name, Member T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        // target has to be the address of a T, not of one of its bases, since a cast from void*
        // adjusts nothing. castFromObject in RegisterType yields such an address.
        field.read = [member](void* target, const Json& value, LoadContext& context) {
            FieldCodec<Member>::Read(value, static_cast<T*>(target)->*member, context);
        };
        field.write = [member](const void* target, SaveContext& context) {
            return FieldCodec<Member>::Write(static_cast<const T*>(target)->*member, context);
        };
        Replace(m_Info.fields, std::move(field));
        return *this;
    }

    // A field read and written through accessors (for values kept in another form).
    template <class Value>
    TypeBuilder& Property(std::string name, Value (T::*getter)() const, void (T::*setter)(Value)) {
        using Plain = std::remove_cvref_t<Value>;
        FieldInfo field;
        field.name = std::move(name);
        // The codec fills a local, and the setter runs only if the codec returns without throwing.
        field.read = [setter](void* target, const Json& json, LoadContext& context) {
            Plain value{};
            FieldCodec<Plain>::Read(json, value, context);
            (static_cast<T*>(target)->*setter)(value);
        };
        field.write = [getter](const void* target, SaveContext& context) {
            return FieldCodec<Plain>::Write((static_cast<const T*>(target)->*getter)(), context);
        };
        Replace(m_Info.fields, std::move(field));
        return *this;
    }

    TypeBuilder& Operation(std::string name, void (T::*operation)()) {
        OperationInfo info;
        info.name = std::move(name);
        info.call = [operation](void* target, const Json&, LoadContext&) { (static_cast<T*>(target)->*operation)(); };
        Replace(m_Info.operations, std::move(info));
        return *this;
    }

    template <class Arg>
    TypeBuilder& Operation(std::string name, void (T::*operation)(Arg)) {
        using Plain = std::remove_cvref_t<Arg>;
        OperationInfo info;
        info.name = std::move(name);
        info.argumentCount = 1;
        info.call = [operation](void* target, const Json& arguments, LoadContext& context) {
            Plain value{};
            LoadContext::PathScope scope(context, ".args[0]");
            if (!arguments.is_array() || arguments.empty()) context.Fail("expected one argument");
            FieldCodec<Plain>::Read(arguments[0], value, context);
            (static_cast<T*>(target)->*operation)(value);
        };
        // Takes no target: it converts the argument the way call does but runs no operation, so a
        // bad argument can show up without an object to act on.
        info.check = [](const Json& arguments, LoadContext& context) {
            Plain value{};
            LoadContext::PathScope scope(context, ".args[0]");
            if (!arguments.is_array() || arguments.empty()) context.Fail("expected one argument");
            FieldCodec<Plain>::Read(arguments[0], value, context);
            context.RunDeferred();  // while `value` lives
        };
        Replace(m_Info.operations, std::move(info));
        return *this;
    }

    // Takes over the fields and operations registered for a base class (register the base first: bases in
    // lower libraries are, and within one library register the base in the same file or earlier).
    template <class BaseType>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<BaseType, T>);
        const TypeInfo* base = TypeRegistry::Instance().Find(std::type_index(typeid(BaseType)));
        if (!base) return *this;
        for (const FieldInfo& field : base->fields) {
            FieldInfo copy = field;
            auto read = field.read;
            auto write = field.write;
            // The base's function casts its void pointer straight to BaseType, whose address may
            // differ from T's under multiple inheritance, hence the step through T. read is
            // captured by value because the copy outlives this loop.
            copy.read = [read](void* target, const Json& value, LoadContext& context) {
                read(static_cast<BaseType*>(static_cast<T*>(target)), value, context);
            };
            copy.write = [write](const void* target, SaveContext& context) {
                return write(static_cast<const BaseType*>(static_cast<const T*>(target)), context);
            };
            Replace(m_Info.fields, std::move(copy));
        }
        for (const OperationInfo& operation : base->operations) {
            OperationInfo copy = operation;
            auto call = operation.call;
            // Only call is wrapped; check came along with the copy and has no target to adjust.
            copy.call = [call](void* target, const Json& arguments, LoadContext& context) {
                call(static_cast<BaseType*>(static_cast<T*>(target)), arguments, context);
            };
            Replace(m_Info.operations, std::move(copy));
        }
        // An order T already has wins; otherwise the base's applies until a later Order call
        // overwrites it.
        if (base->executionOrder && !m_Info.executionOrder) m_Info.executionOrder = base->executionOrder;
        return *this;
    }

    TypeBuilder& Order(int executionOrder) {
        m_Info.executionOrder = executionOrder;
        return *this;
    }

private:
    template <class Entry>
    static void Replace(std::vector<Entry>& entries, Entry entry) {
        // A replaced entry keeps its place in the list. Base entries go through here too, so Base
        // belongs before T's own fields: with base fields a and b, Base then Field("b") gives a
        // and T's b, while the reverse order puts the base's b back.
        for (auto& existing : entries)
            if (existing.name == entry.name) {
                existing = std::move(entry);
                return;
            }
        entries.push_back(std::move(entry));
    }
    TypeInfo& m_Info;
};

template <class T>
concept Reflectable = requires(TypeBuilder<T>& builder) { T::Reflect(builder); };

// Registers T under `name` (Registration::Type; a second call for the same type is a no-op).
template <class T>
void RegisterType(const char* name) {
    if (TypeRegistry::Instance().Contains(std::type_index(typeid(T)))) return;
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Object, T>) {
        info.kind = std::is_base_of_v<Component, T> ? TypeKind::Component : TypeKind::DataAsset;
        // An abstract type, or one without a public default constructor, gets no createObject but
        // can still be registered, for instance to hand its fields on through Base.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createObject = [] { return std::unique_ptr<Object>(new T()); };
        // Goes through T* so that the void pointer is the one the field and operation functions
        // cast back; it is null when the object is not a T.
        info.castFromObject = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
    } else {
        info.kind = TypeKind::Record;
    }
    if constexpr (Reflectable<T>) {
        // Works on the TypeInfo passed in, not on the local info, which is moved into the registry
        // below.
        info.reflect = [](TypeInfo& self) {
            TypeBuilder<T> builder(self);
            T::Reflect(builder);
        };
    }
    TypeRegistry::Instance().Add(std::move(info));
}

}  // namespace platform
