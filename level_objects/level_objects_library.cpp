/*
 * Makes the level objects known to the content system by calling Type once for each class with its
 * content name. The classes come from several namespaces, but the registered names are plain and
 * must match the "type" entries in the content. Base classes come first and the rest are grouped
 * by use.
 */
#include "level_objects/level_objects_library.h"

#include "level_objects/base_item.h"
#include "level_objects/box.h"
#include "level_objects/crumbling_box.h"
#include "level_objects/crumbling_object.h"
#include "level_objects/door.h"
#include "level_objects/door_moving_part.h"
#include "level_objects/environment/environment_visualization_changer.h"
#include "level_objects/environment/environment_visualization_settings.h"
#include "level_objects/key.h"
#include "level_objects/leg_collision.h"
#include "level_objects/money.h"
#include "level_objects/physics/distance_configurator.h"
#include "level_objects/platforms/platform.h"
#include "level_objects/platforms/platform_button.h"
#include "level_objects/spike.h"
#include "level_objects/tutorial/start_game_tutorial.h"
#include "level_objects/tutorial/tutorial_step_object.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterLevelObjectsLibrary(platform::Registration& registration) {
    // Bases before the types that take their fields over.
    registration.Type<LegCollision>("LegCollision");
    // Key takes over these fields through Base<BaseItem>() in its Reflect, so this call must stay
    // above it.
    registration.Type<BaseItem>("BaseItem");
    // Items, doors, hazards, money and crumbling objects.
    registration.Type<Key>("Key");
    registration.Type<ControllerFolder::ItemFolder::Box>("Box");
    // Door and its moving part name no base in Reflect, so the bases-first rule does not tie them
    // to a place.
    registration.Type<Main::Control::Door>("Door");
    registration.Type<Main::Control::DoorMovingPart>("DoorMovingPart");
    registration.Type<Main::Control::Spikes::Spike>("Spike");
    // Money's Reflect names LegCollision as its base, so it must stay below that registration.
    registration.Type<Main::Control::ItemFolder::Money>("Money");
    registration.Type<CrumblingObject>("CrumblingObject");
    registration.Type<ControllerFolder::ItemFolder::CrumblingBox>("CrumblingBox");
    // Moving platforms and their buttons.
    registration.Type<Main::Control::Platform>("Platform");
    registration.Type<Main::Control::PlatformButton>("PlatformButton");
    // The first level's tutorial.
    registration.Type<Main::Control::Tutorial::TutorialStepObject>("TutorialStepObject");
    registration.Type<Main::Control::Tutorial::StartGameTutorial>("StartGameTutorial");
    // Environment looks and distance settings.
    registration.Type<EnvironmentVisualizationSettings>("EnvironmentVisualizationSettings");
    // The changer is a component that holds references to the settings registered above, which are
    // data assets.
    registration.Type<EnvironmentVisualizationChanger>("EnvironmentVisualizationChanger");
    registration.Type<Main::physics::DistanceConfigurator>("DistanceConfigurator");
}

}  // namespace gripling
