#pragma once
// InjectorDependencies: an ordered list of service objects that InjectAll() asks to register themselves.
#include <cstddef>
#include <vector>

#include "framework/di/i_dependency.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace Engine::DI {

class InjectorDependencies {
public:
    InjectorDependencies() = default;
    // Copies the given services. Null is an argument-null error "The dependencies has a null value!.".
    explicit InjectorDependencies(const std::vector<platform::Ref<IDependency>>* dependencies);
    explicit InjectorDependencies(const std::vector<platform::Ref<IDependency>>& dependencies);
    // Takes, in order, the engine objects that implement IDependency; others (and destroyed ones) are skipped.
    // Null is an argument-null error "The dependencies has a null value!.".
    explicit InjectorDependencies(const std::vector<platform::Ref<platform::Object>>* objects);
    explicit InjectorDependencies(const std::vector<platform::Ref<platform::Object>>& objects);

    void AddDependency(platform::Ref<IDependency> dependency);
    void AddDependencies(const std::vector<platform::Ref<IDependency>>& dependencies);

    int Count() const { return static_cast<int>(m_Dependencies.size()); }
    // Out-of-range error outside 0..Count()-1.
    const platform::Ref<IDependency>& operator[](int index) const;

    // Calls Inject() on every entry in order, skipping null and destroyed ones. An exception from one Inject()
    // ends the walk and propagates.
    void InjectAll();

private:
    std::vector<platform::Ref<IDependency>> m_Dependencies;
};

}  // namespace Engine::DI
