#pragma once
// Tweens: a transform's position, local position, local Y, scale or local rotation carried from its value now to
// a target value over a duration, in scaled game time, advanced by the frame after routines (frame step 7).
//
//   platform::Tween::Move(transform(), movePoint->position(), 2.0f).SetLoops(2, platform::LoopType::Yoyo);
//   platform::Tween::MoveLocal(key, eatPoint->localPosition(), 0.5f).OnComplete([this] { DestroyEffect(); });
//   platform::Tween::RotateLocal(part, platform::Vector3(90, 0, 0), 0.3f);   // shortest way
//
// Rules worth knowing:
// - The start value is read when the tween is made; a tween made during a frame first moves its target in the
//   next frame's tween step, so a tween of d seconds made at game time t lands at the first frame whose game
//   time is t + d or later (the same rule as a routine's WaitForSeconds).
// - A tween whose target is destroyed (or marked for destruction) ends quietly: no completion callback.
// - Tweens belong to the engine, not to a scene: a target gone with its scene simply ends its tween.
// - Several tweens on one property all write it; the one made last wins each frame.
// - A handle never dangles: once its tween has ended, every call on it does nothing and IsActive() is false.
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform {

class Transform;
struct TweenState;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // loops go there and back: two loops end where the tween started
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : m_State(std::move(state)) {}

    // How many times the tween plays; -1 (or any negative count) loops without end, 0 counts as 1.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The target value becomes an offset from the start value (a rotation: applied after the start rotation).
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetEase(Ease ease);
    // Called once, when the last loop ends (never for endless loops, a killed tween or a destroyed target).
    // A later call replaces an earlier callback.
    TweenHandle& OnComplete(std::function<void()> callback);
    // The same, skipped once `owner` has been destroyed: use it when the callback reaches an object other than
    // the tween's target (the target's own destruction already ends the tween without a callback).
    TweenHandle& OnComplete(const Object& owner, std::function<void()> callback);

    // Stops the tween where it is. With `complete`, it first jumps to its end value and runs its callback.
    void Kill(bool complete = false);
    // Running: neither finished nor killed, and its target still exists.
    bool IsActive() const;

private:
    std::shared_ptr<TweenState> Live() const;
    std::weak_ptr<TweenState> m_State;
};

// Making tweens on the current engine. Duration is in seconds of scaled game time; 0 lands at the next step;
// a negative or non-finite duration is an argument error.
class Tween {
public:
    static TweenHandle Move(Transform& target, const Vector3& to, float duration);
    static TweenHandle MoveLocal(Transform& target, const Vector3& to, float duration);
    // The local Y coordinate alone (the other two stay free for anything else to change).
    static TweenHandle MoveLocalY(Transform& target, float to, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& target, const Vector3& to, float duration);
    static TweenHandle Scale(Transform& target, float to, float duration) {
        return Scale(target, Vector3(to), duration);
    }
    // Local rotation, along the shortest way.
    static TweenHandle RotateLocal(Transform& target, const Quaternion& to, float duration);
    static TweenHandle RotateLocal(Transform& target, const Vector3& eulerDegrees, float duration) {
        return RotateLocal(target, EulerDegrees(eulerDegrees), duration);
    }

    // Kills every running tween of `target` (no callbacks); returns how many.
    static int KillAll(const Transform& target);
    // Tweens running on the current engine.
    static int RunningCount();

    // The easing new tweens get (OutQuad unless changed; per engine).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
};

}  // namespace platform
