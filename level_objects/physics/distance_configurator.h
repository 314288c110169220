#pragma once
// DistanceConfigurator: keeps its object's rigid body away from `rolatedObject`. Late in every frame, when the
// two are closer than `minDistance`, it applies to the body a continuous force of strength `force` pointing
// away from the related object (it takes effect at the next physics step). It only ever pushes apart: at or
// beyond `minDistance` nothing is applied, a force of zero or less pushes nothing (it never turns into a pull),
// and when the two positions coincide there is no direction to push along, so nothing is applied either.
//
// Content: {"type": "DistanceConfigurator", "force": 0.5, "minDistance": 0.5, "rolatedObject": {"id": "other"}}
// on an object with a Rigidbody.
#include "platform/content/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

namespace Main::physics {

class DistanceConfigurator : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<DistanceConfigurator>& type);

    void Start() override;
    void LateUpdate() override;

    float force = 0.5f;
    float minDistance = 0.5f;
    platform::Ref<platform::Transform> rolatedObject;

private:
    platform::Ref<platform::Rigidbody> m_Rigidbody;
};

}  // namespace Main::physics
