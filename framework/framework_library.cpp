/*
 * Ties MonoInjector to the string that scene content gives as its "type", so both must match.
 */
#include "framework/framework_library.h"

#include "framework/di/mono_injector.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterFrameworkLibrary(platform::Registration& registration) {
    registration.Type<Main::DI::MonoInjector>("MonoInjector");
}

}  // namespace gripling
