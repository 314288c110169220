#pragma once
// ActionInstantiate: places a copy of the template `objectInstantiated` at a spot drawn around a point, with no
// rotation, under `parent` when set (keeping its world position), else at the scene's top level.
//
// The spot: the world position of `point` (the origin when none), offset by `positionType` with
// r = `randomRadio`:
//   OnPlace   no offset
//   OnCircle  a uniform point of the disc of radius r in the horizontal plane (x and z; y unchanged)
//   OnSphere  a uniform point of the ball of radius r
//   OnSquare  x and then z each moved by RandomParabola(r); y unchanged
//   OnCube    x, y and z each moved by RandomParabola(r), in that order
//
// Content: {"type": "ActionInstantiate", "positionType": "OnCircle", "objectInstantiated": {"template": "Rock"},
//           "point": {"id": "spawnPoint"}, "randomRadio": 3}
// Without a template the action fails every time (an argument-null error), which content loading reports.
#include <cstdint>

#include "inspector_programming/component_action.h"
#include "platform/content/enum_names.h"
#include "platform/content/prefab.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Transform;
}

namespace InspectorProgramming {

class ActionInstantiate : public ComponentAction {
public:
    enum class PositionType : std::int32_t { OnPlace = 0, OnCircle = 1, OnSphere = 2, OnSquare = 3, OnCube = 4 };

    static void Reflect(platform::TypeBuilder<ActionInstantiate>& type);

    // A uniform value in [-value, value]: (r - 0.5) x 2 x value for a uniform r in [0, 1].
    static float RandomParabola(float value);

    void Invoke() override;
    std::string BrokenLink() const override;

    // Where the next copy would go: the point's position with a fresh random offset.
    platform::Vector3 DrawPosition() const;

    PositionType positionType = PositionType::OnPlace;
    platform::Prefab<platform::GameObject> objectInstantiated;
    platform::Ref<platform::Transform> parent;
    platform::Ref<platform::Transform> point;
    float randomRadio = 1.0f;
};

}  // namespace InspectorProgramming

GRIPLING_ENUM_NAMES(InspectorProgramming::ActionInstantiate::PositionType,
                    {InspectorProgramming::ActionInstantiate::PositionType::OnPlace, "OnPlace"},
                    {InspectorProgramming::ActionInstantiate::PositionType::OnCircle, "OnCircle"},
                    {InspectorProgramming::ActionInstantiate::PositionType::OnSphere, "OnSphere"},
                    {InspectorProgramming::ActionInstantiate::PositionType::OnSquare, "OnSquare"},
                    {InspectorProgramming::ActionInstantiate::PositionType::OnCube, "OnCube"})
