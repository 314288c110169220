#pragma once
// Registration: what a library's one registration function fills in: its content types (components, data assets
// and records, with their fields, operations and execution orders) and the engine systems it owns. Nothing
// registers itself from a static initialiser (a static archive would silently drop it): the engine's start-up
// calls the platform's list of registration functions, then the game's (platform/runtime/engine_startup.h).
//
//   void RegisterTweenLibrary(platform::Registration& registration) {
//       registration.Setup().tweens = [](platform::Engine&) { return std::make_unique<platform::TweenSystem>(); };
//   }
#include "platform/content/reflect.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine_systems.h"

namespace platform {

class Registration {
public:
    explicit Registration(EngineSetup& setup) : m_Setup(setup) {}

    // Registers T under its content name. Types are registered once per process; every later engine's start-up
    // finds them there.
    template <class T>
    Registration& Type(const char* name) {
        RegisterType<T>(name);
        return *this;
    }

    // The systems, scene loader and start-up hooks of the engine being set up.
    EngineSetup& Setup() { return m_Setup; }

private:
    EngineSetup& m_Setup;
};

}  // namespace platform
