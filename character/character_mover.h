#pragma once
// CharacterMover: moves the creature; the controller drives it through IMainCharacter with play-plane points.
//
// Tap move (MoveTo): a sphere of radius m_Radius is swept from the body centre toward the tapped point. What it
// meets decides the move:
//   - an item (with no wall before it): the limb of that quarter goes to the item and is let go there; the
//     other limbs stay, and another tap is accepted at once;
//   - else a wall, or an open door nearer than any wall: the leading limb (the quarter's, or the next live one)
//     walks to the hit, held m_Radius off the surface, and stays. The other three are held at once, wait (0.5 s;
//     in fly mode 0.005 to 0.01 s) and then head for their rest points shifted by the same offset, stopping 3
//     units short (5 in fly mode) or short of a wall on the way, and are let go on arrival. Taps are dropped
//     until the first of them has arrived;
//   - nothing at all (open space): the tap is ignored; so is a tap on the body itself (within m_Radius of the
//     centre), whose direction would mean nothing.
// A limb sent anywhere never enters a wall on its way: where its own straight way meets one first, that is
// where it stops (m_Radius off the surface), be it the leading limb at a block's corner or a follower whose
// pulled-back target lies behind it in the floor. The finish walk asks it for its limbs' ways (WayAroundWalls).
// The body is never given a target: it hangs on the limbs' ropes and follows by physics.
//
// Quarters, comparing the point with the body centre (limbs by their position in the Legs list):
//   y >= centre and x >= centre: 0 (others 1, 2, 3)     y >= centre and x < centre: 1 (others 0, 2, 3)
//   y <  centre and x >= centre: 2 (others 0, 1, 3)     y <  centre and x < centre: 3 (others 0, 1, 2)
//
// Drag move (EnableDragLeg on): StartMove grabs the limb within 2 units of the finger; each physics step it walks
// toward the finger, at most m_MaxLegSpead ahead, pinned m_Radius off a wall met within _freezeDistance, and
// not re-targeted while an open door lies within reach; EndMove sticks it to a wall within _freezeDistance on
// its right, left, down or up side (first found), or leaves it hanging.
//
// Every physics step it also walks every limb toward its target (Part::UpdateMovement), in list order.
//
// Sounds: `_flingSound` when a tap sends a limb off (to a wall, a door or an item), `_gripSound` when the
// leading limb arrives at its wall (or a dragged limb let go sticks to one).
#include <array>
#include <cstdint>
#include <vector>

#include "character/action_event.h"
#include "character/character_root.h"
#include "character/i_main_character.h"
#include "character/leg.h"
#include "platform/audio/sound.h"
#include "platform/content/reflect.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CharacterMover : public platform::Component, public IMainCharacter {
public:
    static void Reflect(platform::TypeBuilder<CharacterMover>& type);

    // ---- IMainCharacter ----
    // Drag start: false when drags are off or no limb is within reach; an argument-null error "Please end the
    // last move before start a new move." while a limb is already being dragged.
    bool StartMove(platform::Vector3 raycastPoint) override;
    // With drags on and no dragged limb: a null-reference error "m_MovingLeg has a null value".
    void Move(platform::Vector3 position) override;
    void MoveTo(platform::Vector3 nextPosition) override;
    // With drags on and no dragged limb: a null-reference error "m_MovingLeg has a null value".
    void EndMove() override;
    platform::Vector3 Position() const override;
    // Swipes do nothing here.
    void Cut(platform::Vector3, platform::Vector3) override {}

    // Checks the scene data: without its root or centre the mover logs one error and switches itself off.
    void Awake() override;
    void FixedUpdate() override;

    // True while a tap move is under way (further wall and door taps are dropped).
    bool IsTapMoveUnderWay() const { return !_activeLeg.IsGone(); }
    // The limb being dragged, or gone.
    const platform::Ref<ILeg>& DraggedLeg() const { return _activeDragLeg; }

    // The points a limb passes from where it stands to `to` (`to` last) so that no stretch of its way enters a
    // wall: `to` alone when the straight way is clear, else a way around the walls in the play plane (a limb
    // gripping a ceiling beside an opening first comes out from under it); where none is found near the two
    // points, or `to` lies in a wall, only the point where its straight way meets the first wall.
    std::vector<platform::Vector3> WayAroundWalls(const Leg& leg, platform::Vector3 to) const;

    // For the looks (CreatureFeedback): every tap, with its point on the play plane, whatever it does; and every
    // grip, when a limb sent to a wall (or let go beside one) is there: the limb, the point of the wall it
    // holds and the wall's normal there.
    ActionEvent<platform::Vector3> Tapped;
    ActionEvent<Leg&, platform::Vector3, platform::Vector3> Gripped;

    // Test settings: drag moves of a limb allowed.
    bool EnableDragLeg = false;

private:
    using OtherLegs = std::array<platform::Ref<Leg>, 3>;

    bool TryHitDoor(platform::Vector3 nextPosition, platform::RaycastHit& hit) const;
    bool TryMoveToItem(platform::Vector3 nextPosition, float distance);
    bool CheckSphereCast(platform::RaycastHit& hit, platform::Vector3 nextPosition, std::uint32_t layerMask,
                         float distance) const;
    void ChangeLegsCondition(const platform::RaycastHit& hit);
    platform::Ref<Leg> SelectedLeg(platform::Vector3 position, OtherLegs& remain) const;
    platform::Ref<Leg> GetLiveLeg(platform::Vector3 position, OtherLegs& remain) const;
    platform::Routine MoveLegs(float waitTime, OtherLegs legs, bool freeOnReached, float coefficient,
                               platform::Vector3 moveDelta);
    void ResetActiveLeg();
    // Where a limb going straight from where it is toward `to` must stop so as not to enter a wall: `to` when
    // its way is clear, else m_Radius off the first wall on the way (whose normal goes to `wallNormal`).
    platform::Vector3 StopBeforeWall(const Leg& leg, platform::Vector3 to, platform::Vector3* wallNormal = nullptr) const;
    // The radius the way of a limb is swept with (see kWaySkin).
    float WayRadius(const Leg& leg) const;
    // True when a sphere of `radius` goes straight from `from` to `to` without entering a wall (it may leave
    // one it touches at the start).
    bool IsWayClear(platform::Vector3 from, platform::Vector3 to, float radius) const;
    // True when a sphere of `radius` at `from` touches a wall and `direction` heads into it (its outward normal
    // at the nearest point goes to `wallNormal`).
    bool GoesIntoTouchedWall(platform::Vector3 from, float radius, platform::Vector3 direction,
                             platform::Vector3* wallNormal = nullptr) const;
    bool TryGetSphereCastFourSides(platform::Vector3 origin, platform::RaycastHit& hit) const;
    // The drag and release tests: a sweep from a limb up to _freezeDistance (see kTouchSkin).
    bool SweepFromLimb(platform::Vector3 origin, platform::Vector3 direction, platform::RaycastHit& hit,
                       std::uint32_t layerMask) const;
    void UpdateDraggedLeg();
    // Plays the grip sound (and raises Gripped) once the limb that went to a wall is there.
    void ListenForGrip(const platform::Ref<Leg>& leg, platform::Vector3 target, platform::Vector3 wallNormal);
    void CheckGrip();
    Main::Control::Legs CurrentLegs() const;

    bool _isFly = false;
    std::uint32_t _wallLayer = 0;
    std::uint32_t _itemLayer = 0;
    std::uint32_t _doorLayer = 0;
    platform::Ref<CharacterRoot> _characterRoot;
    platform::Ref<platform::Transform> _centerPosition;
    float _freezeDistance = 2;
    float m_Radius = 0.5f;
    float m_MaxLegSpead = 10;
    platform::Vector3 _nextPosition{0.0f};
    platform::Ref<ILeg> _activeDragLeg;
    platform::Ref<IPart> _activeLeg;
    EventToken m_ResetActiveLegToken = 0;
    platform::Ref<platform::Sound> _flingSound;
    platform::Ref<platform::Sound> _gripSound;
    platform::Ref<Leg> m_GrippingLeg;
    platform::Vector3 m_GripTarget{0.0f};
    platform::Vector3 m_GripNormal{0.0f};
};

}  // namespace Main::Control
