/*
 * Ties the creature's C++ types to the names that content gives in its "type" entries. One call to
 * RegisterCharacterLibrary adds the whole list to the registration it is handed, and it keeps no
 * state of its own. A further type needs its header included above and its own line in the list.
 */
#include "character/character_library.h"

#include "character/animation/animator_state_reporter.h"
#include "character/animation/character_animation_root.h"
#include "character/animation/character_head_animator.h"
#include "character/body.h"
#include "character/body_collision.h"
#include "character/char_rigidbody.h"
#include "character/character_destroyer.h"
#include "character/character_head.h"
#include "character/character_initializer.h"
#include "character/character_mover.h"
#include "character/character_root.h"
#include "character/creature_feedback.h"
#include "character/leg.h"
#include "character/leg_destroyer.h"
#include "character/leg_item_collector.h"
#include "character/leg_visual.h"
#include "character/legs.h"
#include "character/part.h"
#include "character/rope_stretch_sound.h"
#include "character/visualizer/character_skin_settings.h"
#include "character/visualizer/character_visualizer.h"
#include "character/wine_move.h"
#include "platform/content/registration.h"

namespace gripling {

// The strings are written by hand and do not follow the class names. Renaming a class leaves
// content working as long as its string stays, while changing a string breaks content that uses
// it, such as {"type": "CharacterHeadAnimator"}.
void RegisterCharacterLibrary(platform::Registration& registration) {
    registration.Type<Main::Control::AnimationFolder::AnimatorStateReporter>("AnimatorStateReporter");
    // The name leaves out the namespace, so a class of the same name from another namespace would
    // need a different string.
    registration.Type<Main::Control::AnimationFolder::CharacterAnimationRoot>("CharacterAnimationRoot");
    registration.Type<Main::Control::AnimationFolder::CharacterHeadAnimator>("CharacterHeadAnimator");
    // Body and its base Part are registered separately, each under its own name, so content can
    // ask for either one.
    registration.Type<Main::Control::Body>("Body");
    // A marker without fields still needs its name here for content to put it on an object.
    registration.Type<Main::Control::BodyCollision>("BodyCollision");
    registration.Type<Main::Control::CharRigidbody>("CharRigidbody");
    registration.Type<Main::Control::CharacterDestroyer>("CharacterDestroyer");
    registration.Type<Main::Control::CharacterHead>("CharacterHead");
    registration.Type<Main::Control::CharacterInitializer>("CharacterInitializer");
    registration.Type<Main::Control::CharacterMover>("CharacterMover");
    registration.Type<Main::Control::CreatureFeedback>("CreatureFeedback");
    registration.Type<Main::Control::CharacterRoot>("CharacterRoot");
    registration.Type<Main::Control::Leg>("Leg");
    registration.Type<Main::Control::LegDestroyer>("LegDestroyer");
    registration.Type<Main::Control::LegItemCollector>("LegItemCollector");
    registration.Type<Main::Control::LegVisual>("LegVisual");
    registration.Type<Main::Control::Legs>("Legs");
    registration.Type<Main::Control::Part>("Part");
    registration.Type<Main::Control::RopeStretchSound>("RopeStretchSound");
    registration.Type<Main::Control::VisualizerFolder::CharacterSkinSettings>("CharacterSkinSettings");
    registration.Type<Main::Control::VisualizerFolder::CharacterVisualizer>("CharacterVisualizer");
    registration.Type<Main::Control::WineMove>("WineMove");
}

}  // namespace gripling
