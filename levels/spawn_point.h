#pragma once
// SpawnPoint: a marker with a mesh to show where something appears; it does nothing by itself.
//
// Content: {"type": "SpawnPoint", "Mesh": "Sphere"}
#include "platform/content/reflect.h"
#include "platform/render/mesh_data.h"
#include "platform/scene/component.h"

namespace Main::Levels {

class SpawnPoint : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<SpawnPoint>& type);

    platform::PrimitiveType Mesh = platform::PrimitiveType::Sphere;
};

}  // namespace Main::Levels
