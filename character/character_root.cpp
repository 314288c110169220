/*
 * Binds the root's pieces to their scene data field names and starts them in order, limbs before
 * the animation root, so Initialization needs those fields filled beforehand.
 */
#include "character/character_root.h"

#include "character/character_mover.h"
#include "platform/content/type_builder.h"

namespace Main::Control {

void CharacterRoot::Reflect(platform::TypeBuilder<CharacterRoot>& type) {
    type.Field("_animation", &CharacterRoot::_animation)
        .Field("_head", &CharacterRoot::_head)
        .Field("_legs", &CharacterRoot::_legs)
        .Field("_characterMover", &CharacterRoot::_characterMover);
}

void CharacterRoot::Initialization() {
    _legs.Initialize();
    _animation->Initialization();
}

}  // namespace Main::Control

