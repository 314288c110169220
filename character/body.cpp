/*
 * Reflects Body through its base Part, as it adds no fields.
 */
#include "character/body.h"

#include "platform/content/type_builder.h"

namespace Main::Control {

void Body::Reflect(platform::TypeBuilder<Body>& type) { type.Base<Part>(); }

}  // namespace Main::Control

