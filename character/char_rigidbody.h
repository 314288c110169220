#pragma once
// CharRigidbody: only holds a rigid-body reference, for authored content; no code reads it.
#include "platform/content/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CharRigidbody : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CharRigidbody>& type);

    platform::Ref<platform::Rigidbody> Rigidbody;
};

}  // namespace Main::Control
