/*
 * Ties each debug and sample component type to the name under which the content system knows it.
 * All of it happens in one function, which keeps no state of its own and writes only to the
 * registration it is given.
 */
#include "debug/debug_library.h"

#include "debug/examples/add_coins_example.h"
#include "debug/examples/audio_example.h"
#include "debug/examples/build_scenes.h"
#include "debug/examples/draging_example.h"
#include "debug/examples/example_progress.h"
#include "debug/examples/example_script.h"
#include "debug/examples/examples_ads_simulator.h"
#include "debug/examples/examples_log_view.h"
#include "debug/examples/interface_event_example.h"
#include "debug/examples/levels_logic.h"
#include "debug/examples/physics_example.h"
#include "debug/examples/screen_show_example.h"
#include "debug/examples/start_game.h"
#include "debug/examples/switch_cameras_example.h"
#include "debug/examples/win_lost_logic_example.h"
#include "debug/fps_display.h"
#include "platform/content/registration.h"

namespace gripling {

// The names are written out by hand rather than taken from the classes, so renaming a class leaves
// its registered name unchanged, while editing a string changes the name content has to use.
void RegisterDebugLibrary(platform::Registration& registration) {
    registration.Type<Engine::ScreenDebug::FPSDisplay>("FPSDisplay");
    // The framework's samples.
    registration.Type<Examples::AddCoinsExample>("AddCoinsExample")
        .Type<Examples::AudioExample>("AudioExample")
        .Type<Examples::StartGame>("StartGame")
        .Type<Examples::WinLostLogicExample>("WinLostLogicExample")
        .Type<Examples::LevelsLogic>("Examples.LevelsLogic")
        .Type<Examples::SwitchCamerasExample>("SwitchCamerasExample")
        .Type<Examples::DragingExample>("DragingExample")
        .Type<Examples::PhysicsExample>("PhysicsExample")
        .Type<Examples::ScreenShowExample>("ScreenShowExample")
        .Type<Examples::InterfaceEventExample>("InterfaceEventExample")
        .Type<ExampleProgress>("ExampleProgress")
        .Type<ExampleScript>("ExampleScript")
        .Type<Examples::BuildScenes>("BuildScenes")
        .Type<Examples::ExamplesAdsSimulator>("ExamplesAdsSimulator")
        .Type<Examples::ExamplesLogView>("ExamplesLogView");
}

}  // namespace gripling
