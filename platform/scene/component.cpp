/*
 * Holds the parts of a component that need the engine or the content layer. Changes of the enabled
 * flag and routine calls are passed to the current engine, while names and execution orders come
 * from two process-wide provider functions with built-in fallbacks.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {
// Empty until set; each use tests for that and falls back.
ComponentTypeNameProvider s_TypeNameProvider;
ComponentOrderProvider s_OrderProvider;
}  // namespace

void SetComponentTypeNameProvider(ComponentTypeNameProvider provider) { s_TypeNameProvider = std::move(provider); }
void SetComponentOrderProvider(ComponentOrderProvider provider) { s_OrderProvider = std::move(provider); }

Component::~Component() = default;

Transform& Component::transform() const { return m_GameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == m_Enabled) return;
    m_Enabled = enabled;
    // The flag is stored before this call because ComponentEnabledChanged reads it to choose
    // between enabling and disabling. Without a current engine only the flag changes.
    if (Engine::HasCurrent()) Engine::Current().ComponentEnabledChanged(*this);
}

// Engine::ComponentAdded stores this result in m_CachedOrder, so a provider set later does not
// change the wake order of components already added.
int Component::ExecutionOrder() const {
    if (s_OrderProvider)
        if (auto order = s_OrderProvider(*this)) return *order;
    return 0;
}

std::string Component::TypeName() const {
    if (s_TypeNameProvider) {
        std::string name = s_TypeNameProvider(*this);
        // An empty name means the provider does not know the type.
        if (!name.empty()) return name;
    }
    // Unregistered (engine-internal or test) types: the readable C++ name.
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must be released with free. typeid(*this)
    // gives the most derived type because Component has virtual functions.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeid(*this).name());
}

RoutineId Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllRoutines() { Engine::Current().StopRoutines(*this); }

}  // namespace platform
