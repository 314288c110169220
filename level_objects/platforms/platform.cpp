#include "level_objects/platforms/platform.h"

#include "platform/audio/audio.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/scene/transform.h"

namespace Main::Control {
namespace {

// Squared world units: a target that moved further than this was given by someone else (the mover), not by
// the ride; anything closer is the rounding of the limb's pose between frames.
constexpr float kRetargetedSquaredDistance = 1e-6f;

}  // namespace

void Platform::Reflect(platform::TypeBuilder<Platform>& type) {
    type.Base<LegCollision>()
        .Field("_movePoint", &Platform::_movePoint)
        .Field("_timeMove", &Platform::_timeMove)
        .Field("_moveType", &Platform::_moveType)
        .Field("_target", &Platform::_target)
        .Field("_offset", &Platform::_offset)
        .Field("_legrMask", &Platform::_legrMask)
        .Field("_distance", &Platform::_distance)
        .Field("_startSound", &Platform::_startSound)
        .Operation("Move", &Platform::Move);
}

void Platform::OnLeg(Leg& leg) {
    if (_leg.IsGone()) _leg = platform::Ref<Leg>(&leg);
}

void Platform::Move() {
    if (m_Move.IsActive()) return;
    platform::Transform* movePoint = _movePoint.Get();
    if (!movePoint) {
        platform::log::Error("Platform on '" + gameObject().Name() +
                             "': _movePoint is not set; give it a child that marks where the platform goes. "
                             "The platform stays where it is.");
        return;
    }
    // From now on the move point marks a place in the world, not a place on the platform.
    movePoint->SetParent(nullptr, true);
    m_Move = platform::Tween::Move(transform(), movePoint->position(), _timeMove)
                 .SetLoops(LoopCount(_moveType), platform::LoopType::Yoyo);
    platform::Audio::Play(_startSound);
    StartMove();
}

void Platform::StartMove() {
    Leg* leg = _leg.Get();
    if (!leg) return;
    const platform::Vector3 platformPosition = transform().position();
    const platform::Vector3 fromPlatform = platformPosition - leg->Position();
    if (glm::dot(fromPlatform, fromPlatform) > _distance || !leg->Live) {
        _leg.Reset();
        return;
    }
    StopCarrying();
    leg->SetIsFreezed(true);
    const platform::Vector3 destination = leg->Position() - platformPosition + _movePoint->position();
    // One leg only, whatever the move type: on a Yoyo platform the limb stays at the far end.
    m_Carry = platform::Tween::Move(leg->transform(), destination, _timeMove);
    m_CarriedLeg = _leg;
    m_CarriedTarget = leg->TargetPosition();
}

void Platform::LateUpdate() {
    Leg* leg = m_CarriedLeg.Get();
    if (!leg) return;
    // A new target means the player sent the limb elsewhere: the ride lets it go and leaves it to the mover.
    const platform::Vector3 retarget = leg->TargetPosition() - m_CarriedTarget;
    if (glm::dot(retarget, retarget) > kRetargetedSquaredDistance || !leg->Live) {
        StopCarrying();
        return;
    }
    // Held where the ride has put it this frame (after the tweens), so the next physics step keeps it there.
    leg->SetIsFreezed(true);
    m_CarriedTarget = leg->TargetPosition();
    if (!m_Carry.IsActive()) m_CarriedLeg.Reset();
}

void Platform::OnDisable() { StopCarrying(); }

void Platform::StopCarrying() {
    m_Carry.Kill();
    m_CarriedLeg.Reset();
}

}  // namespace Main::Control
