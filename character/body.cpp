#include "character/body.h"

namespace Main::Control {

void Body::Reflect(platform::TypeBuilder<Body>& type) { type.Base<Part>(); }

}  // namespace Main::Control

