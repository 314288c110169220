#pragma once
// SavingTypeName<T>: the type-name part of a save file's name. Registered records use their registered name
// ("Engine.Coin.Data"); the plain values saved on their own have fixed names ("System.Boolean" for the tutorial
// flag). These names are part of the save files' names on players' devices: never change one.
#include <string>
#include <typeindex>

namespace Data {

// The registered record name of `type`; throws platform::ArgumentException when it is not registered.
std::string RegisteredRecordName(std::type_index type);

template <class T>
struct SavingTypeName {
    static std::string Get() { return RegisteredRecordName(typeid(T)); }
};

template <>
struct SavingTypeName<bool> {
    static std::string Get() { return "System.Boolean"; }
};
template <>
struct SavingTypeName<int> {
    static std::string Get() { return "System.Int32"; }
};
template <>
struct SavingTypeName<float> {
    static std::string Get() { return "System.Single"; }
};
template <>
struct SavingTypeName<std::string> {
    static std::string Get() { return "System.String"; }
};

}  // namespace Data
