#pragma once
// BodyCollision: a marker on the body's collider object; it has no fields and does nothing.
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class BodyCollision : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<BodyCollision>&) {}
};

}  // namespace Main::Control
