#pragma once
// IMainCharacter: the creature as the controller drives it, with points on the play plane (z = 0).
// CharacterMover implements it.
#include "platform/core/math.h"

namespace Main::Control {

class IMainCharacter {
public:
    virtual ~IMainCharacter() = default;
    // Tries to grab a limb at a plane point; true when a drag of a limb has begun.
    virtual bool StartMove(platform::Vector3 raycastPoint) = 0;
    // The grabbed limb's drag point moved.
    virtual void Move(platform::Vector3 position) = 0;
    // A tap at a plane point.
    virtual void MoveTo(platform::Vector3 position) = 0;
    // The drag is over.
    virtual void EndMove() = 0;
    // The body centre.
    virtual platform::Vector3 Position() const = 0;
    // A swipe from one plane point to the next that did not start on a limb.
    virtual void Cut(platform::Vector3 startPoint, platform::Vector3 endPoint) = 0;
};

}  // namespace Main::Control
