#include "app/game_libraries.h"

#include "apps/apps_library.h"
#include "cameras/cameras_library.h"
#include "character/character_library.h"
#include "debug/debug_library.h"
#include "economy/economy_library.h"
#include "framework/framework_library.h"
#include "input/input_library.h"
#include "inspector_programming/inspector_programming_library.h"
#include "level_objects/level_objects_library.h"
#include "levels/levels_library.h"
#include "screens/screens_library.h"

namespace gripling {
namespace {

constexpr platform::LibraryRegistration kGameLibraries[] = {
    RegisterFrameworkLibrary,  // the scene injector
    RegisterInputLibrary,      // the input system
    RegisterCharacterLibrary,  // the creature
    RegisterEconomyLibrary,    // the coin wallet and its displays
    RegisterLevelObjectsLibrary,  // keys, doors, platforms, spikes, money, crumbling objects, the tutorial
    RegisterCamerasLibrary,    // the game's virtual cameras
    RegisterLevelsLibrary,     // the game flow: game manager, progress, level list and placing
    RegisterScreensLibrary,    // panels, the level strip, settings and switches
    RegisterInspectorProgrammingLibrary,  // executors and their actions
    RegisterAppsLibrary,       // ads and analytics, started after the first scene
    RegisterDebugLibrary,      // debug overlays
};

}  // namespace

std::span<const platform::LibraryRegistration> GameLibraries() { return kGameLibraries; }

}  // namespace gripling
