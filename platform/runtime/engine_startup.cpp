#include "platform/runtime/engine_startup.h"

#include "platform/animation/animation_library.h"
#include "platform/audio/audio_library.h"
#include "platform/camera/camera_library.h"
#include "platform/content/content_library.h"
#include "platform/content/registration.h"
#include "platform/gui/gui_library.h"
#include "platform/input/pointer_input_library.h"
#include "platform/physics/physics_library.h"
#include "platform/render/render_library.h"
#include "platform/tween/tween_library.h"
#include "platform/ui/ui_library.h"

namespace platform {
namespace {

// Core, scene, save, device and analytics have nothing to register: they are used by name.
constexpr LibraryRegistration kPlatformLibraries[] = {
    RegisterContentLibrary,       // the scene loader, component names and orders for the scene layer
    RegisterPhysicsLibrary,       // bodies, colliders, ropes; the physics system
    RegisterRenderLibrary,        // cameras, lights, materials, renderers; the window and scene render systems
    RegisterAudioLibrary,         // sounds, the music player; the audio system
    RegisterGuiLibrary,           // the immediate-mode GUI system
    RegisterPointerInputLibrary,  // the pointer recorder
    RegisterUiLibrary,            // canvases, layout, images, texts, buttons; the UI system
    RegisterTweenLibrary,         // the tween system
    RegisterAnimationLibrary,     // clips, animators and their controllers
    RegisterCameraLibrary,        // virtual cameras and the camera brain
};

}  // namespace

std::span<const LibraryRegistration> PlatformLibraries() { return kPlatformLibraries; }

void RegisterLibraries(EngineOptions& options, std::span<const LibraryRegistration> gameLibraries) {
    Registration registration(options.setup);
    for (LibraryRegistration library : PlatformLibraries()) library(registration);
    for (LibraryRegistration library : gameLibraries) library(registration);
}

std::unique_ptr<Engine> StartEngine(EngineOptions options, std::span<const LibraryRegistration> gameLibraries) {
    RegisterLibraries(options, gameLibraries);
    return std::make_unique<Engine>(std::move(options));
}

}  // namespace platform
