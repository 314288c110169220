/*
 * Builds tween states and hands them to the current TweenSystem, which owns them; callers get a
 * handle with a weak reference. The factories read the start value from the target at once.
 * Chained handle calls then edit the shared state in place, so they take effect at the next step.
 * Each such call goes through Live(), which turns it into a no-op after the tween has ended.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_system.h"

namespace platform {
namespace {

std::shared_ptr<TweenState> NewTween(Transform& target, TweenProperty property, float duration) {
    // The isfinite test is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(duration) || duration < 0.0f)
        throw ArgumentOutOfRangeException("A tween's duration must be zero or more seconds.");
    auto tween = std::make_shared<TweenState>();
    tween->target = Ref<Transform>(&target);
    tween->property = property;
    tween->duration = duration;
    // Copied now, so a later change of the default leaves this tween alone.
    tween->ease = TweenSystem::Current().DefaultEase();
    // TweenSystem::Advance compares this with the current frame to hold back the first step.
    tween->madeInFrame = Time::FrameCount();
    return tween;
}

TweenHandle Start(std::shared_ptr<TweenState> tween) { return TweenHandle(TweenSystem::Current().Add(std::move(tween))); }

TweenHandle VectorTween(Transform& target, TweenProperty property, const Vector3& start, const Vector3& to,
                        float duration) {
    auto tween = NewTween(target, property, duration);
    tween->startVector = start;
    tween->toVector = to;
    return Start(std::move(tween));
}

}  // namespace

// ---- TweenHandle ----

std::shared_ptr<TweenState> TweenHandle::Live() const {
    // The returned pointer keeps the state alive for the caller. An ended tween may still sit in
    // the system's list until the next cleanup, hence the check of the active flag as well.
    auto state = m_State.lock();
    return state && state->active ? state : nullptr;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto state = Live()) {
        // A count of 0 is stored as given and read as 1 by LoopCount.
        state->loops = count < 0 ? -1 : count;
        state->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto state = Live()) state->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto state = Live()) state->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto state = Live()) {
        state->onComplete = std::move(callback);
        // Drops the owner of an earlier callback, which would otherwise decide whether this new
        // one runs.
        state->callbackOwner.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(const Object& owner, std::function<void()> callback) {
    if (auto state = Live()) {
        state->onComplete = std::move(callback);
        // Holds the owner's life token and not the owner; RunCallback looks at it right before the
        // call.
        state->callbackOwner = owner.Life();
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto state = Live();
    if (!state) return;
    // Finish works at once, so the completion callback runs inside this call. A plain kill clears
    // the flag, and the next Advance removes the state.
    if (complete)
        TweenSystem::Finish(*state);
    else
        state->active = false;
}

bool TweenHandle::IsActive() const {
    auto state = Live();
    if (!state) return false;
    // Looks at the target too, because a tween whose target has gone stays flagged active until
    // its next step.
    Transform* target = state->target.Get();
    return target && !target->IsDestroying() && !target->gameObject().IsDestroying();
}

// ---- Tween ----

TweenHandle Tween::Move(Transform& target, const Vector3& to, float duration) {
    return VectorTween(target, TweenProperty::Position, target.position(), to, duration);
}

TweenHandle Tween::MoveLocal(Transform& target, const Vector3& to, float duration) {
    return VectorTween(target, TweenProperty::LocalPosition, target.localPosition(), to, duration);
}

TweenHandle Tween::MoveLocalY(Transform& target, float to, float duration) {
    // The single number fills all three components, and Apply reads back x: a height of 2 travels
    // as (2, 2, 2).
    return VectorTween(target, TweenProperty::LocalPositionY, Vector3(target.localPosition().y), Vector3(to),
                       duration);
}

TweenHandle Tween::Scale(Transform& target, const Vector3& to, float duration) {
    return VectorTween(target, TweenProperty::LocalScale, target.localScale(), to, duration);
}

TweenHandle Tween::RotateLocal(Transform& target, const Quaternion& to, float duration) {
    auto tween = NewTween(target, TweenProperty::LocalRotation, duration);
    tween->startRotation = target.localRotation();
    // The final value is written from this quaternion, and slerp expects unit length.
    tween->toRotation = glm::normalize(to);
    return Start(std::move(tween));
}

int Tween::KillAll(const Transform& target) { return TweenSystem::Current().KillAll(target); }
int Tween::RunningCount() { return TweenSystem::Current().RunningCount(); }
Ease Tween::DefaultEase() { return TweenSystem::Current().DefaultEase(); }
void Tween::SetDefaultEase(Ease ease) { TweenSystem::Current().SetDefaultEase(ease); }

}  // namespace platform
