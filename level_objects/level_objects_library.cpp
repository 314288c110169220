#include "level_objects/level_objects_library.h"

#include "level_objects/leg_collision.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterLevelObjectsLibrary(platform::Registration& registration) {
    registration.Type<LegCollision>("LegCollision");
}

}  // namespace gripling
