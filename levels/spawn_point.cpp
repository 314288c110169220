/*
 * Binds the content entry "Mesh" to the component's field of that name.
 */
#include "levels/spawn_point.h"

#include "platform/content/type_builder.h"

namespace Main::Levels {

void SpawnPoint::Reflect(platform::TypeBuilder<SpawnPoint>& type) { type.Field("Mesh", &SpawnPoint::Mesh); }

}  // namespace Main::Levels
