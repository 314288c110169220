/*
 * Makes the render components and materials known by their content names, and hands the engine
 * setup the factories for its window and renderer systems.
 */
#include "platform/render/render_library.h"

#include "platform/content/registration.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/rope_renderer.h"

namespace platform {

void RegisterRenderLibrary(Registration& registration) {
    registration.Type<Camera>("Camera");
    registration.Type<Light>("Light");
    registration.Type<Material>("Material");
    registration.Type<ParticleSystem>("ParticleSystem");
    // The name differs from the class: in C++, RenderSettings is the static accessor to the active
    // scene's values.
    registration.Type<RenderSettingsComponent>("RenderSettings");
    registration.Type<MeshRenderer>("MeshRenderer");
    registration.Type<RopeRenderer>("RopeRenderer");
    // The system is built when the factory is called, for the engine passed to it.
    registration.Setup().window = [](Engine& engine) { return std::make_unique<WindowSystem>(engine); };
    registration.Setup().renderer = [](Engine& engine) { return std::make_unique<RenderSystem>(engine); };
}

}  // namespace platform
