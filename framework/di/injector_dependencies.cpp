/*
 * Holds an ordered list of services and has each register itself in the container. The pointer
 * constructors do the work and refuse null; the reference ones delegate to them. InjectAll follows
 * list order, so a service that needs another during its Inject() must come after it.
 */
#include "framework/di/injector_dependencies.h"

#include <string>

#include "platform/core/errors.h"

namespace Engine::DI {
namespace {
constexpr const char* kNullDependencies = "The dependencies has a null value!.";
}

InjectorDependencies::InjectorDependencies(const std::vector<platform::Ref<IDependency>>* dependencies) {
    if (!dependencies) throw platform::ArgumentNullException(kNullDependencies);
    m_Dependencies = *dependencies;
}

InjectorDependencies::InjectorDependencies(const std::vector<platform::Ref<IDependency>>& dependencies)
    : InjectorDependencies(&dependencies) {}

InjectorDependencies::InjectorDependencies(const std::vector<platform::Ref<platform::Object>>* objects) {
    if (!objects) throw platform::ArgumentNullException(kNullDependencies);
    // Objects that are not an IDependency are dropped silently, so positions can shift: from
    // {service, plain object, service} the second service gets index 1.
    for (const auto& object : *objects)
        if (auto dependency = object.As<IDependency>()) m_Dependencies.push_back(std::move(dependency));
}

InjectorDependencies::InjectorDependencies(const std::vector<platform::Ref<platform::Object>>& objects)
    : InjectorDependencies(&objects) {}

// Nothing is checked here: a null entry is stored and later skipped by InjectAll, and a service
// added twice is injected twice.
void InjectorDependencies::AddDependency(platform::Ref<IDependency> dependency) {
    m_Dependencies.push_back(std::move(dependency));
}

void InjectorDependencies::AddDependencies(const std::vector<platform::Ref<IDependency>>& dependencies) {
    m_Dependencies.insert(m_Dependencies.end(), dependencies.begin(), dependencies.end());
}

const platform::Ref<IDependency>& InjectorDependencies::operator[](int index) const {
    // The negative test must precede the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= Count())
        throw platform::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than "
                                                    "the size of the collection. (Parameter 'index')");
    return m_Dependencies[static_cast<std::size_t>(index)];
}

// An exception from one Inject() ends the loop, so the services after it are not asked.
void InjectorDependencies::InjectAll() {
    // By index: an Inject() may add services to the container, never to this list, but stay safe if it does.
    for (std::size_t index = 0; index < m_Dependencies.size(); ++index) {
        // A copy, because an append during Inject() could reallocate the vector and leave a
        // reference into it dangling.
        const platform::Ref<IDependency> dependency = m_Dependencies[index];
        if (IDependency* target = dependency.Get()) target->Inject();
    }
}

}  // namespace Engine::DI
