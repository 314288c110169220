#include "level_objects/level_objects_library.h"

#include "level_objects/environment/environment_visualization_changer.h"
#include "level_objects/environment/environment_visualization_settings.h"
#include "level_objects/leg_collision.h"
#include "level_objects/physics/distance_configurator.h"
#include "level_objects/platforms/platform.h"
#include "level_objects/platforms/platform_button.h"
#include "level_objects/tutorial/start_game_tutorial.h"
#include "level_objects/tutorial/tutorial_step_object.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterLevelObjectsLibrary(platform::Registration& registration) {
    registration.Type<LegCollision>("LegCollision");
    // Moving platforms and their buttons.
    registration.Type<Main::Control::Platform>("Platform");
    registration.Type<Main::Control::PlatformButton>("PlatformButton");
    // The first level's tutorial.
    registration.Type<Main::Control::Tutorial::TutorialStepObject>("TutorialStepObject");
    registration.Type<Main::Control::Tutorial::StartGameTutorial>("StartGameTutorial");
    // Environment looks and distance settings.
    registration.Type<EnvironmentVisualizationSettings>("EnvironmentVisualizationSettings");
    registration.Type<EnvironmentVisualizationChanger>("EnvironmentVisualizationChanger");
    registration.Type<Main::physics::DistanceConfigurator>("DistanceConfigurator");
}

}  // namespace gripling
