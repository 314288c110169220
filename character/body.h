#pragma once
// Body: the creature's body, a Part like the limbs (it hangs on the limbs' ropes).
#include "character/part.h"

namespace Main::Control {

class Body : public Part {
public:
    static void Reflect(platform::TypeBuilder<Body>& type);
};

}  // namespace Main::Control
