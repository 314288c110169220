#pragma once
// IPart: a piece of the creature that the game either drives toward a target (kinematic) or leaves to physics.
// Part (part.h) implements it once for the body and the limbs.
#include <functional>

#include "character/action_event.h"
#include "platform/core/math.h"

namespace Main::Control {

class IPart {
public:
    virtual ~IPart() = default;

    // EndMove: raised when a part that is to be let go reaches its target.
    virtual EventToken SubscribeEndMove(std::function<void()> handler) = 0;
    virtual void UnsubscribeEndMove(EventToken token) = 0;

    // The player is dragging the part (forces it kinematic).
    virtual bool EnableMove() const = 0;
    virtual void SetEnableMove(bool enableMove) = 0;
    // Held by the game; reads false for a dead part. Writing drops any pending target (it becomes where the
    // part stands).
    virtual bool IsFreezed() const = 0;
    virtual void SetIsFreezed(bool isFreezed) = 0;

    virtual platform::Vector3 Position() const = 0;

    // Walk toward `position` at `speed` (exactly -1: the part's default speed; other values as given), and let
    // go on arrival when `freeOnReached`. Ignored by a dead part; does not change whether it is kinematic.
    virtual void Move(platform::Vector3 position, bool freeOnReached = false, float speed = -1) = 0;
    // Dead: not dragged, not held, left to physics.
    virtual void Kill() = 0;
    // Alive again, nothing else changed.
    virtual void Relive() = 0;
};

}  // namespace Main::Control
