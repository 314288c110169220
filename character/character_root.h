#pragma once
// CharacterRoot: the component at the top of the creature, holding its pieces: the animation root, the head,
// the four limbs and the mover. Level objects find the creature through it (among the parents of a limb).
#include "character/animation/character_animation_root.h"
#include "character/character_head.h"
#include "character/legs.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CharacterMover;

class CharacterRoot : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CharacterRoot>& type);

    // Lists the limbs (Legs::Initialize), then lets the animation root find the head animator.
    void Initialization();

    const platform::Ref<Main::Control::AnimationFolder::CharacterAnimationRoot>& CharacterAnimationRoot() const {
        return _animation;
    }
    const platform::Ref<Main::Control::CharacterHead>& CharacterHead() const { return _head; }
    // A copy that shares the limb list.
    Main::Control::Legs Legs() const { return _legs; }
    const platform::Ref<Main::Control::CharacterMover>& CharacterMover() const { return _characterMover; }

private:
    platform::Ref<Main::Control::AnimationFolder::CharacterAnimationRoot> _animation;
    platform::Ref<Main::Control::CharacterHead> _head;
    Main::Control::Legs _legs;
    platform::Ref<Main::Control::CharacterMover> _characterMover;
};

}  // namespace Main::Control
