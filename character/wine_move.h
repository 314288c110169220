#pragma once
// WineMove: the finish walk after a win. The level starts it with the creature's limbs; it tightens every limb
// rope (stretching scale), steps the two hands in turn onto the start points, then steps the limbs in list
// order onto the walk points, `_timeBetweenSteps` apart. Each limb stays held at its last point and the body
// follows on the tightened ropes. A point is read when its step starts (a moving point is followed as it is
// then). Dead limbs ignore their steps; the walk goes on.
// A held limb goes wherever it is put, walls or not, so each step goes the way the creature's mover finds for
// the limb (CharacterMover::WayAroundWalls): straight when that is clear, else around the walls (a hand that
// grips the ceiling beside the door comes out from under it first), and never into a wall.
#include <vector>

#include "character/legs.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class WineMove : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<WineMove>& type);

    // Begins the walk for these limbs. Starting again while it runs starts a second, independent walk.
    void StartMove(const Main::Control::Legs& legs);

private:
    platform::Routine StartMove();
    platform::Routine Move();
    void Step(const platform::Ref<Leg>& leg, const platform::Ref<platform::Transform>& point) const;

    std::vector<platform::Ref<platform::Transform>> _startMovePoints;
    std::vector<platform::Ref<platform::Transform>> _movePoints;
    float _timeBetweenSteps = 0.25f;
    float _stepSpeed = 10;
    float _stretchingScale = -3;
    Main::Control::Legs _legs;
};

}  // namespace Main::Control
