/*
 * Binds the _eatPoint reference that both accessors of the head read.
 */
#include "character/character_head.h"

#include "platform/content/type_builder.h"

namespace Main::Control {

void CharacterHead::Reflect(platform::TypeBuilder<CharacterHead>& type) {
    type.Field("_eatPoint", &CharacterHead::_eatPoint);
}

}  // namespace Main::Control

