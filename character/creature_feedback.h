#pragma once
// CreatureFeedback: small looks that tell the player what a tap did. All optional: leave a field empty (or 0) and
// that look is not shown; leave the component out and there is none.
//   - a short marker where the screen was tapped (a copy of `_tapMarker`, removed after `_markerLifetime`);
//   - a puff where a limb grips a wall (`_gripPuff`, removed after `_puffLifetime`), and the limb's looks
//     squashed against the wall by `_squash` (a share of their size) for `_squashTime` seconds;
//   - the head turning toward the tapped direction by up to `_headLookAngle` degrees, held for
//     `_headLookTime` seconds, then easing back.
// The marker and the puff are placed on the line from the camera to the point, in front of the walls, so they
// show on the spot that was tapped or gripped. The head turns late in the frame, on top of what its animator
// posed. The squash and the head turn change only objects without
// colliders (the meshes under a limb, the head's looks under the head), so physics never sees them.
//
// Content, on the creature: {"type": "CreatureFeedback", "_characterMover": {"id": "mover"},
//   "_characterRoot": {"id": "root"}, "_tapMarker": {"template": "TapMarker"}, "_gripPuff": {"template": "GripPuff"},
//   "_squash": 0.3, "_headLookAngle": 25}
#include <vector>

#include "character/action_event.h"
#include "character/character_mover.h"
#include "character/character_root.h"
#include "platform/content/prefab.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CreatureFeedback : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CreatureFeedback>& type);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // Where a marker or a puff for a point of the play plane goes: toward the camera, in front of the walls.
    static platform::Vector3 InFrontOfWalls(platform::Vector3 point);
    // How squashed a limb is `elapsed` seconds into its squash (0 to 1), and how turned the head is `elapsed`
    // seconds into its look (0 to 1).
    float SquashAt(float elapsed) const;
    float LookAt(float elapsed) const;
    bool IsSquashing() const { return !m_Squashes.empty(); }
    bool IsLooking() const { return m_Looking; }

private:
    struct Squash {
        platform::Ref<platform::Transform> looks;
        platform::Vector3 scale{1.0f};
        platform::Quaternion rotation{1, 0, 0, 0};
        platform::Quaternion along{1, 0, 0, 0};  // turns the looks' x axis onto the wall's normal
        float elapsed = 0;
    };
    void OnTapped(platform::Vector3 point);
    void OnGripped(Leg& leg, platform::Vector3 point, platform::Vector3 normal);
    void Spawn(const platform::Prefab<platform::GameObject>& effect, platform::Vector3 point, float lifetime);
    void UpdateSquashes(float seconds);
    void UpdateLook(float seconds);
    platform::Ref<platform::Transform> HeadLooks() const;
    bool Alive() const;

    platform::Ref<CharacterMover> _characterMover;
    platform::Ref<CharacterRoot> _characterRoot;
    platform::Prefab<platform::GameObject> _tapMarker;
    float _markerLifetime = 0.35f;
    platform::Prefab<platform::GameObject> _gripPuff;
    float _puffLifetime = 0.6f;
    float _squash = 0.3f;
    float _squashTime = 0.2f;
    float _headLookAngle = 25;
    float _headLookTime = 0.7f;

    EventToken m_TappedToken = 0;
    EventToken m_GrippedToken = 0;
    std::vector<Squash> m_Squashes;
    bool m_Looking = false;
    float m_LookElapsed = 0;
    platform::Quaternion m_LookTurn{1, 0, 0, 0};
    platform::Ref<platform::Transform> m_LookingHead;
    platform::Quaternion m_HeadRotation{1, 0, 0, 0};
};

}  // namespace Main::Control
