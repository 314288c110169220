#include "character/character_head.h"

namespace Main::Control {

void CharacterHead::Reflect(platform::TypeBuilder<CharacterHead>& type) {
    type.Field("_eatPoint", &CharacterHead::_eatPoint);
}

}  // namespace Main::Control

