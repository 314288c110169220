/*
 * Steps the running tweens and writes their values through the Transform setters, so change stamps
 * follow along. Advance passes over the list, Step turns elapsed time into a loop number and a
 * progress, and Apply eases that progress and writes the value. Finish lands the last loop and
 * runs the callback, whether reached from Step or from a handle. Ending a tween just clears its
 * active flag; the list is cleaned after the pass, so indices and references hold while callbacks
 * run.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// Frame lengths are floats summed in doubles: a loop that is due within this much counts as done, so a 2 s tween
// at 60 frames a second ends on frame 120 and not 121.
constexpr double kDueTolerance = 1e-5;

// A target marked for destruction counts as gone already, so nothing is written to it in its last
// moments.
Transform* LiveTarget(const TweenState& tween) {
    Transform* target = tween.target.Get();
    if (!target || target->IsDestroying() || target->gameObject().IsDestroying()) return nullptr;
    return target;
}

Vector3 Mix(const Vector3& from, const Vector3& to, float share) {
    if (share == 0.0f) return from;
    if (share == 1.0f) return to;  // exact landing, whatever the rounding of from + (to - from)
    return from + (to - from) * share;
}

Quaternion MixRotation(const Quaternion& from, const Quaternion& to, float share) {
    if (share == 0.0f) return from;
    // Lands on the value as given, even where the blend below heads for its negation; both are the
    // same rotation.
    if (share == 1.0f) return to;
    // The shortest way: q and -q are the same rotation, pick the one on from's side.
    const Quaternion near = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::slerp(from, near, share);
}

int LoopCount(const TweenState& tween) { return tween.loops == 0 ? 1 : tween.loops; }

bool LoopRunsForward(const TweenState& tween, long long loopIndex) {
    // With Yoyo, loops 0 and 2 run forward, loops 1 and 3 backward.
    return tween.loopType == LoopType::Restart || loopIndex % 2 == 0;
}

}  // namespace

TweenSystem& TweenSystem::Current() {
    // The cast gives null both when no system is installed and when the installed one is of
    // another type.
    auto* system = dynamic_cast<TweenSystem*>(Engine::Current().Systems().tweens.get());
    if (!system) throw InvalidOperationException("The engine runs no tween system.");
    return *system;
}

std::weak_ptr<TweenState> TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    // Taken before the move below leaves the parameter empty.
    std::weak_ptr<TweenState> handle = tween;
    (m_Advancing ? m_Added : m_Tweens).push_back(std::move(tween));
    return handle;
}

void TweenSystem::Advance(double seconds) {
    m_Advancing = true;
    const std::int64_t frame = Time::FrameCount();
    // Index loop: callbacks may add tweens (they wait in m_Added) but never resize m_Tweens during the pass.
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
        TweenState& tween = *m_Tweens[i];
        // The active flag is read at each turn, so a tween killed by an earlier callback in this
        // pass is not stepped.
        if (!tween.active || tween.madeInFrame == frame) continue;
        Step(tween, seconds);
    }
    m_Advancing = false;
    std::erase_if(m_Tweens, [](const std::shared_ptr<TweenState>& tween) { return !tween->active; });
    // Appended in the order they were made, after the older ones. Later entries are stepped later,
    // which is why the newest tween on a property wins.
    for (auto& added : m_Added) m_Tweens.push_back(std::move(added));
    m_Added.clear();
}

bool TweenSystem::Step(TweenState& tween, double seconds) {
    if (!LiveTarget(tween)) {
        tween.active = false;  // the target went away: end without a word
        return false;
    }
    const bool endless = tween.loops < 0;
    const double duration = tween.duration;
    // Handled apart because the code below divides by the duration.
    if (duration <= 0.0) {
        if (!endless) {
            Finish(tween);
            return false;
        }
        Apply(tween, 1.0f, LoopRunsForward(tween, tween.completedLoops));
        // An endless tween without length completes one loop per step. With Yoyo it therefore
        // switches between the end and the start value on alternate steps.
        tween.completedLoops = (tween.completedLoops + 1) % 2;
        return true;
    }

    tween.elapsedInLoop += seconds;
    if (tween.elapsedInLoop >= duration - kDueTolerance) {
        // One long frame may cover several loops. With a duration of 0.5, 0.4 elapsed and a step
        // of 0.7, the total of 1.1 finishes 2 loops and leaves 0.1, a progress of 0.2.
        const double finished = std::floor((tween.elapsedInLoop + kDueTolerance) / duration);
        // Compared as doubles before the cast to int further down, which for a counted tween then
        // gets a number below its loop count.
        if (!endless && static_cast<double>(tween.completedLoops) + finished >= LoopCount(tween)) {
            Finish(tween);
            return false;
        }
        // The tolerance can count a loop slightly early: 1.999995 of 2 seconds finishes one loop
        // and would leave a tiny negative rest, which becomes 0.
        tween.elapsedInLoop = std::max(0.0, tween.elapsedInLoop - finished * duration);
        // Keeping 0 or 1 also stops the counter from overflowing: 1 completed plus 3 finished
        // gives 0, a forward loop.
        if (endless)  // only the direction of the coming loop matters
            tween.completedLoops = (tween.completedLoops + static_cast<int>(std::fmod(finished, 2.0))) % 2;
        else
            tween.completedLoops += static_cast<int>(finished);
    }
    Apply(tween, static_cast<float>(tween.elapsedInLoop / duration), LoopRunsForward(tween, tween.completedLoops));
    return true;
}

void TweenSystem::Apply(TweenState& tween, float progress, bool forward) {
    // Not checked here: callers must have passed LiveTarget first, as Step and Finish do.
    Transform& target = *tween.target.Get();
    // A backward loop mirrors the progress before easing, so it retraces the same curve: 0.25 of
    // the way back has the share of 0.75 on the way out.
    const float share = EvaluateEase(tween.ease, forward ? progress : 1.0f - progress);
    // Worked out at each write, so SetRelative may come after the tween was made. Start (1, 0, 0)
    // with offset (2, 0, 0) ends at (3, 0, 0).
    const Vector3 endVector = tween.relative ? tween.startVector + tween.toVector : tween.toVector;
    switch (tween.property) {
        case TweenProperty::Position:
            target.SetPosition(Mix(tween.startVector, endVector, share));
            break;
        case TweenProperty::LocalPosition:
            target.SetLocalPosition(Mix(tween.startVector, endVector, share));
            break;
        case TweenProperty::LocalPositionY: {
            // Starts from the present position, so x and z keep whatever others have written since
            // the last step.
            Vector3 local = target.localPosition();
            local.y = Mix(tween.startVector, endVector, share).x;
            target.SetLocalPosition(local);
            break;
        }
        case TweenProperty::LocalScale:
            target.SetLocalScale(Mix(tween.startVector, endVector, share));
            break;
        case TweenProperty::LocalRotation: {
            // With the offset on the right, it turns about the axes as the start rotation has left
            // them.
            const Quaternion end = tween.relative ? tween.startRotation * tween.toRotation : tween.toRotation;
            target.SetLocalRotation(MixRotation(tween.startRotation, end, share));
            break;
        }
    }
}

void TweenSystem::Finish(TweenState& tween) {
    if (!tween.active) return;
    if (!LiveTarget(tween)) {
        tween.active = false;
        return;
    }
    // The direction of the last loop decides the landing: two Yoyo loops end with loop 1, which
    // runs backward, so the start value is written. An endless tween lands at the end of its
    // current loop.
    const long long lastLoop = tween.loops < 0 ? tween.completedLoops : LoopCount(tween) - 1;
    Apply(tween, 1.0f, LoopRunsForward(tween, lastLoop));
    // Cleared before the callback, so a Kill(true) from inside it finds the tween ended and cannot
    // run Finish again.
    tween.active = false;
    RunCallback(tween);
}

void TweenSystem::RunCallback(TweenState& tween) {
    if (!tween.onComplete) return;
    if (tween.callbackOwner && !tween.callbackOwner->alive) return;
    // Moved out first: the callback may make new tweens, kill this one or destroy the target.
    auto callback = std::move(tween.onComplete);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    tween.onComplete = nullptr;
    // Copied beforehand, since the target may no longer exist when an error has to be logged.
    const std::string targetName = tween.target ? tween.target->gameObject().Name() : std::string();
    // An exception that escaped through Advance would skip the remaining tweens and leave
    // m_Advancing set, so later additions would go to the waiting list.
    try {
        callback();
    } catch (const Exception& error) {
        log::Error(fmt::format("Tween.OnComplete on '{}': {}: {}", targetName, error.Kind(), error.what()));
    } catch (const std::exception& error) {
        log::Error(fmt::format("Tween.OnComplete on '{}': {}", targetName, error.what()));
    }
}

int TweenSystem::KillAll(const Transform& target) {
    int killed = 0;
    auto killIn = [&](std::vector<std::shared_ptr<TweenState>>& tweens) {
        for (auto& tween : tweens)
            if (tween->active && tween->target.HeldAddress() == &target) {
                // Flags the tween without erasing it, so a callback may call this in the middle of
                // a pass.
                tween->active = false;
                ++killed;
            }
    };
    killIn(m_Tweens);
    // Tweens made during the running pass wait in this second list and have to be killed as well.
    killIn(m_Added);
    return killed;
}

int TweenSystem::RunningCount() const {
    auto count = [](const std::vector<std::shared_ptr<TweenState>>& tweens) {
        return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) {
            // The target is checked too, so a tween that has lost its target but not yet been
            // stepped is not counted.
            return tween->active && LiveTarget(*tween) != nullptr;
        }));
    };
    return count(m_Tweens) + count(m_Added);
}

}  // namespace platform
