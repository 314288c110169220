#pragma once
// CrumblingObject: an object of rigid-body pieces held together (kinematic, while `_isActive`) until a live limb
// touches it. Then it bursts, once: its own body (if any) stops, its own collider goes off, every piece is let
// loose and pushed by an explosion impulse (from the touching limb, or from the object's centre with
// `_applyForceToCenter`), and after `_timeWaiteDestroyChild` seconds every direct child shrinks to nothing over
// 1.2 s and is deactivated. The object itself stays, empty.
//
// `_burstSound` plays as it bursts. Bursting from the limb also shows `_sphere` at the limb for 0.1 s (a flash).
//
// Content: {"type": "CrumblingObject", "_radius": 3, "_force": 4, "_upwardsModifier": 0.5,
//           "_sphere": {"id": "flash"}, "_burstSound": {"asset": "SoundCrumble"}}
#include <vector>

#include "level_objects/leg_collision.h"
#include "platform/audio/sound.h"
#include "platform/physics/rigidbody.h"

class CrumblingObject : public LegCollision {
public:
    // How long the pieces take to shrink away, in seconds.
    static constexpr float kShrinkSeconds = 1.2f;

    static void Reflect(platform::TypeBuilder<CrumblingObject>& type);

    void Awake() override;

    // The pieces (every rigid body below the object, its own excepted), collected when it woke.
    const std::vector<platform::Ref<platform::Rigidbody>>& Pieces() const { return _rigidbodies; }
    bool IsBurst() const { return m_IsBurst; }

protected:
    void OnLeg(Main::Control::Leg& leg) override;

private:
    void SetSettings();
    void DisableParentPhysics();
    void Repulse(Main::Control::Leg& leg);
    void ToCenter();
    platform::Routine CreatSphere();
    platform::Routine DestroyChild();

    float _timeWaiteDestroyChild = 0.3f;
    bool _applyForceToCenter = false;
    bool _isActive = true;
    float _radius = 2;
    float _force = 5;
    platform::Ref<platform::GameObject> _sphere;
    std::vector<platform::Ref<platform::Rigidbody>> _rigidbodies;
    float _upwardsModifier = 0;
    platform::Ref<platform::Sound> _burstSound;

    bool m_IsBurst = false;
};
