#pragma once
// DIContainer: the service locator. For every type it keeps one single slot and one list, independent of each
// other; both live for the whole run (scene reloads do not clear them). Slots are per type exactly: an object
// registered under an interface is not found under its concrete class.
//
//   DIContainer::RegisterAsSingle<IMakeStarted>(Self<IMakeStarted>());    // in IDependency::Inject()
//   DIContainer::GetAsSingle<IMakeStarted>()->MakeStarted();             // anywhere, after the injector ran
//   DIContainer::Register<IStore>(Self<IStore>());
//   auto store = DIContainer::AsSingleton(DIContainer::Bind<IStore>());  // first live entry
//
// ResetSingleton<T>() and Clear<T>() empty what a test or tool filled.
#include <iterator>
#include <ranges>
#include <vector>

#include "framework/di/objects_povider.h"
#include "framework/di/singleton_povider.h"
#include "platform/core/errors.h"
#include "platform/core/ref.h"

namespace Engine::DI {

class DIContainer {
public:
    DIContainer() = delete;

    // Puts `value` into the single slot of T, replacing what was there. Null (or a destroyed object) is a
    // null-reference error and leaves the slot unchanged.
    template <class T>
    static void RegisterAsSingle(platform::Ref<T> value) {
        if (value.IsGone()) throw platform::NullReferenceException("eventObject has a null value!...");
        SingletonPovider<T>::value = std::move(value);
    }

    // The single slot of TType; gone when nothing was registered (or its object was destroyed).
    template <class TType>
    static platform::Ref<TType> GetAsSingle() {
        return SingletonPovider<TType>::value;
    }

    template <class T>
    static void ResetSingleton() {
        SingletonPovider<T>::value.Reset();
    }

    // Appends `value` unless the list already holds it. Null is not refused: it is added once (all gone
    // entries compare equal, so a second null counts as already there).
    template <class TType>
    static void Register(platform::Ref<TType> value) {
        auto& values = ObjectsPovider<TType>::Values;
        for (const auto& existing : values)
            if (existing == value) return;
        values.push_back(std::move(value));
    }

    // Appends every element, without a duplicate check.
    template <class TType, std::ranges::input_range Range>
    static void RegisterRange(const Range& collection) {
        auto& values = ObjectsPovider<TType>::Values;
        for (const auto& element : collection) values.push_back(platform::Ref<TType>(element));
    }
    // The same for a collection that may be missing: null is an argument-null error.
    template <class TType, std::ranges::input_range Range>
    static void RegisterRange(const Range* collection) {
        if (!collection) throw platform::ArgumentNullException();
        RegisterRange<TType>(*collection);
    }

    // A new copy of the list of TType, in registration order.
    template <class TType>
    static std::vector<platform::Ref<TType>> Bind() {
        return ObjectsPovider<TType>::Values;
    }

    template <class TType>
    static void Clear() {
        ObjectsPovider<TType>::Values.clear();
    }

    // One element of any sequence of references: for a sized collection (what Bind returns) the first entry
    // that is not gone, or gone when there is none; for a sequence without a size only its first element.
    template <std::ranges::input_range Range>
    static auto AsSingleton(Range&& source) {
        using Element = std::remove_cvref_t<std::ranges::range_reference_t<Range>>;
        if constexpr (std::ranges::sized_range<Range>) {
            for (auto&& element : source)
                if (!element.IsGone()) return Element(element);
            return Element();
        } else {
            auto first = std::ranges::begin(source);
            if (first == std::ranges::end(source)) return Element();
            return Element(*first);
        }
    }
    // The same for a sequence that may be missing: null is an argument-null error.
    template <std::ranges::input_range Range>
    static auto AsSingleton(const Range* source) {
        if (!source) throw platform::ArgumentNullException();
        return AsSingleton(*source);
    }
};

}  // namespace Engine::DI
