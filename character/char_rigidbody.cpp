/*
 * Exposes the one rigid-body reference to content under the name "Rigidbody".
 */
#include "character/char_rigidbody.h"

#include "platform/content/type_builder.h"

namespace Main::Control {

void CharRigidbody::Reflect(platform::TypeBuilder<CharRigidbody>& type) {
    type.Field("Rigidbody", &CharRigidbody::Rigidbody);
}

}  // namespace Main::Control
