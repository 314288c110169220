/*
 * The content-set list is copied into a local InjectorDependencies, which drops entries lacking
 * the interface, and registration runs before Awake returns.
 */
#include "framework/di/mono_injector.h"

#include "framework/di/injector_dependencies.h"
#include "platform/content/type_builder.h"

namespace Main::DI {

void MonoInjector::Awake() {
    Engine::DI::InjectorDependencies dependencies(m_Dependencies);
    dependencies.InjectAll();
}

void MonoInjector::Reflect(platform::TypeBuilder<MonoInjector>& type) {
    type.Field("m_Dependencies", &MonoInjector::m_Dependencies).Order(kExecutionOrder);
}

}  // namespace Main::DI

