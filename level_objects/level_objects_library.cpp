#include "level_objects/level_objects_library.h"

#include "level_objects/base_item.h"
#include "level_objects/box.h"
#include "level_objects/crumbling_box.h"
#include "level_objects/crumbling_object.h"
#include "level_objects/door.h"
#include "level_objects/door_moving_part.h"
#include "level_objects/key.h"
#include "level_objects/leg_collision.h"
#include "level_objects/money.h"
#include "level_objects/spike.h"

namespace gripling {

void RegisterLevelObjectsLibrary(platform::Registration& registration) {
    // Bases before the types that take their fields over.
    registration.Type<LegCollision>("LegCollision");
    registration.Type<BaseItem>("BaseItem");
    registration.Type<Key>("Key");
    registration.Type<ControllerFolder::ItemFolder::Box>("Box");
    registration.Type<Main::Control::Door>("Door");
    registration.Type<Main::Control::DoorMovingPart>("DoorMovingPart");
    registration.Type<Main::Control::Spikes::Spike>("Spike");
    registration.Type<Main::Control::ItemFolder::Money>("Money");
    registration.Type<CrumblingObject>("CrumblingObject");
    registration.Type<ControllerFolder::ItemFolder::CrumblingBox>("CrumblingBox");
}

}  // namespace gripling
