#pragma once
// TweenSystem: the engine system that owns the running tweens and advances them after routines (frame step 7).
// One per engine; the Tween facade (tween.h) talks to the current engine's.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/engine_systems.h"
#include "platform/tween/tween.h"

namespace platform {

enum class TweenProperty { Position, LocalPosition, LocalPositionY, LocalScale, LocalRotation };

// One running tween. Vectors carry positions and scales (LocalPositionY uses x only); quaternions rotations.
struct TweenState {
    Ref<Transform> target;
    TweenProperty property = TweenProperty::Position;
    Vector3 startVector{0.0f};
    Vector3 toVector{0.0f};  // the value given: absolute, or an offset when relative
    Quaternion startRotation{1, 0, 0, 0};
    Quaternion toRotation{1, 0, 0, 0};
    float duration = 0;
    int loops = 1;  // negative: without end
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    std::shared_ptr<const LifeToken> callbackOwner;  // when set, the callback runs only while it is alive

    double elapsedInLoop = 0;
    int completedLoops = 0;
    std::int64_t madeInFrame = 0;
    bool active = true;
};

class TweenSystem final : public ITweenSystem {
public:
    // The current engine's system (an invalid-operation error without one).
    static TweenSystem& Current();

    std::weak_ptr<TweenState> Add(std::shared_ptr<TweenState> tween);
    // Advances every running tween by `seconds` of scaled time (the frame calls it with the frame's DeltaTime).
    void Advance(double seconds) override;

    int KillAll(const Transform& target);
    int RunningCount() const;
    Ease DefaultEase() const { return m_DefaultEase; }
    void SetDefaultEase(Ease ease) { m_DefaultEase = ease; }

    // Writes the value at the end of the tween's last loop to its target and runs its callback (Kill(true)).
    static void Finish(TweenState& tween);

private:
    // Returns false once the tween has ended.
    static bool Step(TweenState& tween, double seconds);
    static void Apply(TweenState& tween, float progress, bool forward);
    static void RunCallback(TweenState& tween);

    std::vector<std::shared_ptr<TweenState>> m_Tweens;
    std::vector<std::shared_ptr<TweenState>> m_Added;  // made while a pass runs; joined after it
    bool m_Advancing = false;
    Ease m_DefaultEase = Ease::OutQuad;
};

}  // namespace platform
