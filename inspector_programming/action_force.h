#pragma once
// ActionForce: pushes a rigid body. Left empty, `rigid` is the body on the action's own object.
//   randomForce: a force drawn per axis from [minRange, maxRange] (bounds included, in the order x, y, z), times
//                forceMultiply, applied with forceMode;
//   otherwise:   direction x forceMultiply as a continuous force (forceMode is not used on this path).
// Without a body it fails with a null-reference error "_rigidbody has a null value!...".
//
// Content: {"type": "ActionForce", "randomForce": true, "minRange": [-2, 4, 0], "maxRange": [2, 6, 0],
//           "forceMode": "Impulse"}
#include "inspector_programming/component_action.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody.h"

namespace InspectorProgramming {

class ActionForce : public ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<ActionForce>& type);

    void Awake() override;
    void Invoke() override;
    std::string BrokenLink() const override;

    platform::Ref<platform::Rigidbody> rigid;
    platform::ForceMode forceMode = platform::ForceMode::VelocityChange;
    bool randomForce = false;
    platform::Vector3 minRange{0.0f};
    platform::Vector3 maxRange{0.0f};
    float forceMultiply = 1.0f;
    platform::Vector3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace InspectorProgramming
