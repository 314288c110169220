#pragma once
// Door: the level's exit. Tune() sets it up: it takes the first active Key of the scene and listens to it.
//   - Shut (there is a key): on the wall layer (10), so limbs grip it like a wall; contacts are ignored.
//   - Open (no key at set-up, or the key was eaten): on the door layer (12). Opened by its key, the door's
//     collider becomes a trigger and the moving part swings open with its effect; a door that starts open
//     keeps its collider as authored and does not swing.
//   - Passed (final): the first contact of a collider whose parent carries the character (IMainCharacter)
//     plays `_VFX` and `_crossSound`, switches the door's collider off and raises PlayerCrossedDoor, once.
// Only the door's own object changes layer. A contact that goes on while the door opens (a limb gripping the
// shut door) counts as well, so the creature need not let go and touch again.
//
// The level runs Tune() when it wakes; a door that nobody has tuned by its first frame tunes itself then (a
// scene without a level).
//
// Content: {"type": "Door", "_corridorPoint": {"id": "corridor"}, "_VFX": {"id": "crossedEffect"},
//           "_crossSound": {"asset": "SoundDoorCross"}}
#include <cstdint>

#include "character/action_event.h"
#include "character/i_main_character.h"
#include "level_objects/door_moving_part.h"
#include "level_objects/key.h"
#include "platform/audio/sound.h"
#include "platform/content/reflect.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"

namespace Main::Control {

class Door : public platform::Component {
public:
    static constexpr int WallLayer = 10;
    static constexpr int DoorLayer = 12;

    static void Reflect(platform::TypeBuilder<Door>& type);

    void Tune();

    // Raised once, when the creature passes the open door.
    ActionEvent<> PlayerCrossedDoor;

    bool IsOpen() const { return _isOpen; }
    platform::Vector3 CorridorPoint() const { return _corridorPoint->position(); }
    // Right, left, up or down: the axis nearest the direction from the door to the corridor point (a tie
    // counts as horizontal).
    platform::Vector3 ExitDirection() const;
    // Whether the character may pass: the door is open (the character is not looked at).
    bool PassConditionsMet(const IMainCharacter& mainCharacter) const;

    const platform::Ref<Key>& key() const { return _key; }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionStay(const platform::Collision& collision) override;

private:
    void FindKey();
    void SetDoorMovingPart();
    void ShouldDoorBeClosedAtStart();
    void SetStartLayer();
    void Initialization();
    void OnCollectedKey();
    void OpenDoor();
    void StopListeningToKey();
    // A contact with `other`: passes the door when its parent is the character and the door is open.
    void Touched(platform::Transform& other);
    void CrossedDoor();

    platform::Ref<platform::Transform> _corridorPoint;
    platform::Ref<Key> _key;
    std::uint32_t _door = 0;
    std::uint32_t _wall = 0;
    platform::Ref<platform::ParticleSystem> _VFX;
    platform::Ref<DoorMovingPart> _movingPart;
    platform::Ref<platform::Sound> _crossSound;
    bool _isOpen = false;

    bool m_IsTuned = false;
    bool m_IsPassed = false;
    platform::Ref<Key> m_ListenedKey;
    EventToken m_KeyToken = 0;
};

}  // namespace Main::Control
