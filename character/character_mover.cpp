#include "character/character_mover.h"

#include <algorithm>
#include <limits>
#include <string>

#include "character/way_around_walls.h"
#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/sphere_collider.h"

namespace Main::Control {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Shorter than this, a direction has no meaning (a tap on the body centre, a finger on the limb).
constexpr float kShortestDirection = 1e-5f;

// Sweeps from a limb use a sphere this much thinner than m_Radius: a limb pinned m_Radius off a wall touches it,
// and a sweep never reports a collider it touches at its start, so a full-size sweep would let the limb be
// dragged through the wall it rests on, or not stick to it when let go there.
constexpr float kTouchSkin = 0.01f;

// The way of a limb is swept with a sphere this much thinner than the limb's own collider. Not m_Radius: a limb
// resting on a wall (a hanging foot on the floor) lies nearer to it than that, and a sweep that starts inside a
// wall never reports it, however deep the way goes into it. So thin, the way may pass a wall this close at most.
constexpr float kWaySkin = 0.05f;
// A way that heads into a wall the limb touches by less than this (cosine) runs along it.
constexpr float kAlongWall = 1e-3f;
// A limb without a sphere collider is swept as a sphere of this share of m_Radius.
constexpr float kWayShareWithoutCollider = 0.7f;

// Follow-up after a tap: how long the other limbs are held before they follow, and how far short of their goal
// they stop.
constexpr float kFollowWait = 0.5f;
constexpr float kFollowPullBack = 3.0f;
constexpr float kFlyPullBack = 5.0f;

// A way around walls is searched on a grid this fine, up to this far beside the box around its two ends.
constexpr float kWaySpacing = 0.25f;
constexpr float kWayReach = 3.0f;

// A limb this close to its wall target has gripped (it walks there in steps of speed times the fixed step).
constexpr float kGripDistance = 0.01f;

}  // namespace

void CharacterMover::Reflect(platform::TypeBuilder<CharacterMover>& type) {
    type.Field("EnableDragLeg", &CharacterMover::EnableDragLeg)
        .Field("_isFly", &CharacterMover::_isFly)
        .Field("_wallLayer", &CharacterMover::_wallLayer)
        .Field("_itemLayer", &CharacterMover::_itemLayer)
        .Field("_doorLayer", &CharacterMover::_doorLayer)
        .Field("_characterRoot", &CharacterMover::_characterRoot)
        .Field("_centerPosition", &CharacterMover::_centerPosition)
        .Field("_freezeDistance", &CharacterMover::_freezeDistance)
        .Field("m_Radius", &CharacterMover::m_Radius)
        .Field("m_MaxLegSpead", &CharacterMover::m_MaxLegSpead)
        .Field("_flingSound", &CharacterMover::_flingSound)
        .Field("_gripSound", &CharacterMover::_gripSound);
}

void CharacterMover::Awake() {
    if (_characterRoot.IsGone() || _centerPosition.IsGone()) {
        // One clear line instead of a failure on every physics step.
        platform::log::Error("CharacterMover on '" + gameObject().Name() +
                             "': _characterRoot and _centerPosition must be set; the mover is switched off.");
        SetEnabled(false);
    }
    if (m_MaxLegSpead < 1.0f) {
        platform::log::Warning("CharacterMover on '" + gameObject().Name() + "': m_MaxLegSpead is at least 1, got " +
                               std::to_string(m_MaxLegSpead) + "; using 1.");
        m_MaxLegSpead = 1.0f;
    }
}

platform::Vector3 CharacterMover::Position() const { return _centerPosition->position(); }

Legs CharacterMover::CurrentLegs() const { return _characterRoot->Legs(); }

// ---- The physics step ----

void CharacterMover::FixedUpdate() {
    const float deltaTime = platform::Time::FixedDeltaTime();
    for (const platform::Ref<Leg>& leg : CurrentLegs())
        if (leg) leg->UpdateMovement(deltaTime);
    if (_activeDragLeg) UpdateDraggedLeg();
    CheckGrip();
}

void CharacterMover::ListenForGrip(const platform::Ref<Leg>& leg, platform::Vector3 target, platform::Vector3 wallNormal) {
    m_GrippingLeg = leg;
    m_GripTarget = target;
    m_GripNormal = wallNormal;
}

void CharacterMover::CheckGrip() {
    if (!m_GrippingLeg) return;
    // Re-sent elsewhere, or let go, before it arrived: no grip.
    if (m_GrippingLeg->TargetPosition() != m_GripTarget || !m_GrippingLeg->IsFreezed()) {
        m_GrippingLeg.Reset();
        return;
    }
    if (glm::distance(m_GrippingLeg->Position(), m_GripTarget) > kGripDistance) return;
    platform::Audio::Play(_gripSound);
    const platform::Ref<Leg> gripping = m_GrippingLeg;
    m_GrippingLeg.Reset();
    Gripped.Invoke(*gripping, m_GripTarget - m_GripNormal * m_Radius, m_GripNormal);
}

void CharacterMover::UpdateDraggedLeg() {
    const platform::Vector3 position = _activeDragLeg->Position();
    const platform::Vector3 toFinger = _nextPosition - position;
    const float distance = glm::length(toFinger);
    if (distance < kShortestDirection) {
        _activeDragLeg->Move(_nextPosition);  // on the finger already: no direction to test along
        return;
    }
    const platform::Vector3 direction = toFinger / distance;
    platform::RaycastHit hit;
    if (SweepFromLimb(position, direction, hit, _doorLayer)) return;
    if (SweepFromLimb(position, direction, hit, _wallLayer)) {
        _activeDragLeg->Move(hit.point + hit.normal * m_Radius);
        return;
    }
    if (distance >= m_MaxLegSpead)
        _activeDragLeg->Move(position + direction * m_MaxLegSpead);
    else
        _activeDragLeg->Move(_nextPosition);
}

// ---- Drag moves ----

bool CharacterMover::StartMove(platform::Vector3 raycastPoint) {
    if (!EnableDragLeg) return false;
    if (_activeDragLeg) throw platform::ArgumentNullException("Please end the last move before start a new move.");
    for (const platform::Ref<Leg>& leg : CurrentLegs()) {
        if (!leg || !leg->IsCasted(raycastPoint)) continue;
        _activeDragLeg = leg;
        // Until the first drag step the finger is where the drag began.
        _nextPosition = raycastPoint;
        leg->SetEnableMove(true);
        leg->SetIsFreezed(false);
        return true;
    }
    return false;
}

void CharacterMover::Move(platform::Vector3 position) {
    if (!EnableDragLeg) return;
    if (!_activeDragLeg) throw platform::NullReferenceException("m_MovingLeg has a null value");
    _nextPosition = position;
}

void CharacterMover::EndMove() {
    if (!EnableDragLeg) return;
    if (!_activeDragLeg) throw platform::NullReferenceException("m_MovingLeg has a null value");
    platform::RaycastHit hit;
    if (TryGetSphereCastFourSides(_activeDragLeg->Position(), hit)) {
        _activeDragLeg->SetIsFreezed(true);
        _activeDragLeg->Move(hit.point + hit.normal * m_Radius);
        if (auto leg = _activeDragLeg.As<Leg>()) ListenForGrip(leg, hit.point + hit.normal * m_Radius, hit.normal);
    }
    _activeDragLeg->SetEnableMove(false);
    _activeDragLeg.Reset();
}

bool CharacterMover::TryGetSphereCastFourSides(platform::Vector3 origin, platform::RaycastHit& hit) const {
    static const platform::Vector3 kSides[] = {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (const platform::Vector3& side : kSides)
        if (SweepFromLimb(origin, side, hit, _wallLayer)) return true;
    return false;
}

bool CharacterMover::SweepFromLimb(platform::Vector3 origin, platform::Vector3 direction, platform::RaycastHit& hit,
                                   std::uint32_t layerMask) const {
    return platform::Physics::SphereCast(origin, m_Radius - kTouchSkin, direction, hit, _freezeDistance, layerMask);
}

// ---- Tap moves ----

void CharacterMover::MoveTo(platform::Vector3 nextPosition) {
    Tapped.Invoke(nextPosition);
    // A tap on the body (within a limb's radius of its centre) points nowhere in particular: its direction would
    // be rounding noise. It is ignored like a tap into open space.
    const platform::Vector3 toPoint = nextPosition - Position();
    if (!(glm::length(toPoint) > m_Radius)) return;

    platform::RaycastHit doorHit;
    float doorDistance = kInfinity;
    const bool hitDoor = TryHitDoor(nextPosition, doorHit);
    if (hitDoor) doorDistance = glm::distance(doorHit.point, Position());

    if (TryMoveToItem(nextPosition, doorDistance)) return;

    platform::RaycastHit wallHit;
    const bool hitWall = CheckSphereCast(wallHit, nextPosition, _wallLayer, doorDistance);
    // Open space: nothing to grip. Going on with an empty hit would send the leading limb toward the origin.
    if (!hitWall && !hitDoor) return;
    ChangeLegsCondition(hitWall ? wallHit : doorHit);
}

bool CharacterMover::TryHitDoor(platform::Vector3 nextPosition, platform::RaycastHit& hit) const {
    return CheckSphereCast(hit, nextPosition, _doorLayer, kInfinity);
}

bool CharacterMover::TryMoveToItem(platform::Vector3 nextPosition, float distance) {
    platform::RaycastHit itemHit;
    if (!CheckSphereCast(itemHit, nextPosition, _itemLayer, distance)) return false;

    const float itemDistance = glm::distance(itemHit.point, Position());
    platform::RaycastHit wallHit;
    if (CheckSphereCast(wallHit, nextPosition, _wallLayer, itemDistance)) {
        ChangeLegsCondition(wallHit);
        return true;
    }

    const platform::Vector3 itemTarget = itemHit.point + itemHit.normal * m_Radius;
    OtherLegs remain;
    platform::Ref<Leg> leg = GetLiveLeg(itemTarget, remain);
    leg->SetIsFreezed(true);
    if (leg->Live) {
        leg->Move(StopBeforeWall(*leg, itemTarget), true, CurrentLegs().LegsSpeed());
        platform::Audio::Play(_flingSound);
    }
    return true;
}

bool CharacterMover::CheckSphereCast(platform::RaycastHit& hit, platform::Vector3 nextPosition,
                                     std::uint32_t layerMask, float distance) const {
    const platform::Vector3 origin = Position();
    const platform::Vector3 direction = glm::normalize(nextPosition - origin);
    return platform::Physics::SphereCast(origin, m_Radius, direction, hit, distance, layerMask);
}

void CharacterMover::ChangeLegsCondition(const platform::RaycastHit& hit) {
    if (_activeLeg) return;

    const platform::Vector3 wallTarget = hit.point + hit.normal * m_Radius;
    OtherLegs remain;
    platform::Ref<Leg> leading = GetLiveLeg(wallTarget, remain);
    // The sweep went from the body centre; the limb sets off from where it is, beside that line, and grips
    // where its own way meets a wall first (a block's corner), instead of passing through it.
    platform::Vector3 wallNormal = hit.normal;
    const platform::Vector3 target = StopBeforeWall(*leading, wallTarget, &wallNormal);

    _activeLeg = remain[0];
    m_ResetActiveLegToken = _activeLeg->SubscribeEndMove([self = Self<CharacterMover>()] {
        if (self) self->ResetActiveLeg();
    });

    const platform::Vector3 moveOffset = target - leading->Position();
    const Legs legs = CurrentLegs();
    leading->SetIsFreezed(true);
    if (leading->Live) {
        leading->Move(target, false, _isFly ? legs.LegsSpeed() : legs.FirstLegSpeed());
        platform::Audio::Play(_flingSound);
        ListenForGrip(leading, target, wallNormal);
    }

    if (_isFly) {
        const float squaredLength = glm::dot(moveOffset, moveOffset);
        const float waitTime = std::clamp(squaredLength, 0.5f, 1.0f) / 100.0f;
        StartRoutine(MoveLegs(waitTime, remain, true, kFlyPullBack, moveOffset));
    } else {
        StartRoutine(MoveLegs(kFollowWait, remain, true, kFollowPullBack, moveOffset));
    }
}

platform::Routine CharacterMover::MoveLegs(float waitTime, OtherLegs legs, bool freeOnReached, float coefficient,
                                           platform::Vector3 moveDelta) {
    for (const auto& leg : legs) leg->SetIsFreezed(true);

    co_await platform::WaitForSeconds{waitTime};

    const float speed = CurrentLegs().LegsSpeed();
    for (const auto& leg : legs) {
        if (!leg) continue;
        const platform::Vector3 goal = leg->positionRelatedToBody() + moveDelta;
        const platform::Vector3 travel = goal - leg->Position();
        const float length = glm::length(travel);
        platform::Vector3 target = goal;
        if (length >= kShortestDirection) {
            const platform::Vector3 direction = travel / length;
            platform::RaycastHit hit;
            if (platform::Physics::SphereCast(leg->bindPosition(), m_Radius, direction, hit, length, _wallLayer))
                target = hit.point + hit.normal * m_Radius - direction * coefficient;
            else
                target = goal - direction * coefficient;
        }
        // The sweep above starts at the limb's rest point on the body, not at the limb, and the pull-back puts the
        // target behind the limb when the goal is nearer than `coefficient`: either may lie in a wall. The limb
        // stops short of the first wall on its own way there, as the leading limb does.
        leg->Move(StopBeforeWall(*leg, target), freeOnReached, speed);
    }
}

float CharacterMover::WayRadius(const Leg& leg) const {
    if (auto sphere = leg.gameObject().GetComponent<platform::SphereCollider>()) {
        const platform::Vector3 scale = glm::abs(leg.transform().lossyScale());
        const float radius = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        return std::max(radius - kWaySkin, radius * 0.5f);
    }
    return m_Radius * kWayShareWithoutCollider;
}

bool CharacterMover::GoesIntoTouchedWall(platform::Vector3 from, float radius, platform::Vector3 direction,
                                         platform::Vector3* wallNormal) const {
    // A sweep never reports a wall its sphere touches at the start. For a convex wall, a way that does not head
    // into it (against the normal at the nearest point) never comes nearer to it, so only that is asked.
    for (const auto& wall : platform::Physics::OverlapSphere(from, radius, _wallLayer, platform::QueryTriggerInteraction::Ignore)) {
        if (!wall) continue;
        const platform::Vector3 nearest = wall->ClosestPoint(from);
        const platform::Vector3 outward = from - nearest;
        const float distance = glm::length(outward);
        if (distance < kShortestDirection) continue;  // the limb's centre is inside: any way out is better
        if (glm::dot(direction, outward / distance) < -kAlongWall) {
            if (wallNormal) *wallNormal = outward / distance;
            return true;
        }
    }
    return false;
}

platform::Vector3 CharacterMover::StopBeforeWall(const Leg& leg, platform::Vector3 to, platform::Vector3* wallNormal) const {
    const platform::Vector3 from = leg.Position();
    const float radius = WayRadius(leg);
    const platform::Vector3 way = to - from;
    const float length = glm::length(way);
    if (length < kShortestDirection) return to;
    const platform::Vector3 direction = way / length;
    // Against a wall it rests on (a foot on the floor sent down and aside): it stays where it is.
    if (GoesIntoTouchedWall(from, radius, direction, wallNormal)) return from;
    platform::RaycastHit hit;
    if (!platform::Physics::SphereCast(from, radius, direction, hit, length, _wallLayer,
                                       platform::QueryTriggerInteraction::Ignore))
        return to;
    if (wallNormal) *wallNormal = hit.normal;
    // Held m_Radius off the wall where the way meets it, as at a wall the tap found, when the limb can go
    // there straight; else (a corner it would graze on the way there, a gap too narrow) the point where its
    // way met the wall.
    const platform::Vector3 offWall = hit.point + hit.normal * m_Radius;
    const platform::Vector3 toOffWall = offWall - from;
    const float offWallLength = glm::length(toOffWall);
    if (offWallLength < kShortestDirection) return offWall;
    const platform::Vector3 detourDirection = toOffWall / offWallLength;
    platform::RaycastHit detour;
    if (!GoesIntoTouchedWall(from, radius, detourDirection) &&
        !platform::Physics::SphereCast(from, radius, detourDirection, detour, offWallLength, _wallLayer,
                                       platform::QueryTriggerInteraction::Ignore))
        return offWall;
    return from + direction * hit.distance;
}

bool CharacterMover::IsWayClear(platform::Vector3 from, platform::Vector3 to, float radius) const {
    const platform::Vector3 way = to - from;
    const float length = glm::length(way);
    if (length < kShortestDirection) return true;
    const platform::Vector3 direction = way / length;
    if (GoesIntoTouchedWall(from, radius, direction)) return false;
    platform::RaycastHit hit;
    return !platform::Physics::SphereCast(from, radius, direction, hit, length, _wallLayer,
                                          platform::QueryTriggerInteraction::Ignore);
}

std::vector<platform::Vector3> CharacterMover::WayAroundWalls(const Leg& leg, platform::Vector3 to) const {
    const float radius = WayRadius(leg);
    const WayQuestions questions{
        [this, radius](const platform::Vector3& point) {
            return !platform::Physics::CheckSphere(point, radius, _wallLayer, platform::QueryTriggerInteraction::Ignore);
        },
        [this, radius](const platform::Vector3& from, const platform::Vector3& next) {
            return IsWayClear(from, next, radius);
        }};
    std::vector<platform::Vector3> way = FindWayAroundWalls(leg.Position(), to, questions, kWaySpacing, kWayReach);
    if (way.empty()) way.push_back(StopBeforeWall(leg, to));
    return way;
}

void CharacterMover::ResetActiveLeg() {
    if (_activeLeg) _activeLeg->UnsubscribeEndMove(m_ResetActiveLegToken);
    _activeLeg.Reset();
}

// ---- Choosing limbs ----

platform::Ref<Leg> CharacterMover::SelectedLeg(platform::Vector3 position, OtherLegs& remain) const {
    const Legs legs = CurrentLegs();
    const platform::Vector3 center = Position();
    int chosen;
    if (position.y >= center.y)
        chosen = position.x >= center.x ? 0 : 1;
    else
        chosen = position.x >= center.x ? 2 : 3;
    std::size_t slot = 0;
    for (int index = 0; index < 4; ++index)
        if (index != chosen) remain[slot++] = legs.Get(index);
    return legs.Get(chosen);
}

platform::Ref<Leg> CharacterMover::GetLiveLeg(platform::Vector3 position, OtherLegs& remain) const {
    platform::Ref<Leg> chosen = SelectedLeg(position, remain);
    for (std::size_t index = 0; index < remain.size() && !chosen->Live; ++index) std::swap(chosen, remain[index]);
    return chosen;
}

}  // namespace Main::Control

