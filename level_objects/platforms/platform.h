#pragma once
// Platform: a level platform that slides to its move point when started (Move(), called by a PlatformButton or
// any other trigger): once and stays, there and back once, or there and back without end (MoveType).
//
// It remembers the first limb that touched it. When it starts with that limb within reach (squared distance at
// most `_distance`), the limb is held and slid by the platform's displacement over the first leg, so a creature
// hanging from the platform rides along; with Yoyo and YoyoEndlessly the platform comes back, the limb stays held
// at the far end. A limb too far away when the platform starts is forgotten (a later touch is remembered again).
//
// The ride keeps the limb's own target on the limb while it moves, so the mover, which walks every held limb to
// its target on each physics step, never pulls it back to where it gripped. A limb that the player sends
// somewhere else during the ride (the mover gives it a new target) is let go by the platform at once, and a dead
// limb is never carried.
//
// `_startSound` plays as the platform sets off. A platform already under way ignores a second start, so two
// buttons on one platform cannot stack tweens or shift the ends of its path.
//
// Content: {"type": "Platform", "_movePoint": {"id": "liftTop"}, "_timeMove": 3, "_moveType": "Yoyo",
//           "_distance": 4, "_startSound": {"asset": "SoundPlatformStart"}}
//           (`_movePoint` is a child of the platform; `_target`, `_offset`, `_legrMask` are carried for the
//           authored data but not read)
#include <cstdint>

#include "character/leg.h"
#include "level_objects/leg_collision.h"
#include "level_objects/platforms/move_type.h"
#include "platform/audio/sound.h"
#include "platform/content/reflect.h"
#include "platform/tween/tween.h"

namespace Main::Control {

class Platform : public LegCollision {
public:
    static void Reflect(platform::TypeBuilder<Platform>& type);

    // Starts the platform toward its move point (see the header comment).
    void Move();

    void LateUpdate() override;
    // A platform switched off or destroyed mid-ride lets its rider go where it is.
    void OnDisable() override;

    // The limb remembered now, or gone.
    const platform::Ref<Leg>& RememberedLeg() const { return _leg; }
    // True while the platform's own tween runs.
    bool IsMoving() const { return m_Move.IsActive(); }
    // True while a limb rides along.
    bool IsCarrying() const { return !m_CarriedLeg.IsGone(); }

protected:
    void OnLeg(Leg& leg) override;

private:
    // Takes the remembered limb along when it is within reach, else forgets it.
    void StartMove();
    void StopCarrying();

    platform::Ref<platform::Transform> _movePoint;
    float _timeMove = 0;
    MoveType _moveType = MoveType::None;
    platform::Vector3 _target{0.0f};
    platform::Vector3 _offset{0.0f};
    std::uint32_t _legrMask = 0;
    float _distance = 0;
    platform::Ref<Leg> _leg;
    platform::Ref<platform::Sound> _startSound;

    platform::TweenHandle m_Move;
    platform::TweenHandle m_Carry;
    platform::Ref<Leg> m_CarriedLeg;
    // The target the carried limb was given last; any other target means someone else moved it.
    platform::Vector3 m_CarriedTarget{0.0f};
};

}  // namespace Main::Control
