#pragma once
// PhysicsExample: how a component asks what lies under the pointer. Each frame the pointer goes down it logs
// the box collider that the main camera's ray through the pointer hits first ("Hit: NAME"), or "Hit: none".
// The pointer queries answer only while player input is on.
//
// Content: {"type": "PhysicsExample"}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Examples {

class PhysicsExample : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<PhysicsExample>& type);
    void Update() override;
};

}  // namespace Examples
