#include "character/wine_move.h"

#include <utility>
#include <vector>

#include "character/character_mover.h"
#include "platform/content/type_builder.h"

namespace Main::Control {

void WineMove::Reflect(platform::TypeBuilder<WineMove>& type) {
    type.Field("_startMovePoints", &WineMove::_startMovePoints)
        .Field("_movePoints", &WineMove::_movePoints)
        .Field("_timeBetweenSteps", &WineMove::_timeBetweenSteps)
        .Field("_stepSpeed", &WineMove::_stepSpeed)
        .Field("_stretchingScale", &WineMove::_stretchingScale);
}

void WineMove::StartMove(const Main::Control::Legs& legs) {
    _legs = legs;
    for (const auto& rope : _legs.Ropes())
        if (rope) rope->SetStretchingScale(_stretchingScale);
    StartRoutine(StartMove());
}

platform::Routine WineMove::StartMove() {
    for (std::size_t k = 0; k < _startMovePoints.size(); ++k) {
        const Legs::LegType hand = k % 2 == 0 ? Legs::LegType::LeftHand : Legs::LegType::RightHand;
        Step(_legs.GetLeg(hand), _startMovePoints[k]);
        co_await platform::WaitForSeconds{_timeBetweenSteps};
    }
    StartRoutine(Move());
}

platform::Routine WineMove::Move() {
    int index = 0;
    for (std::size_t k = 0; k < _movePoints.size(); ++k) {
        Step(_legs.Get(index), _movePoints[k]);
        if (++index >= _legs.Count()) index = 0;
        co_await platform::WaitForSeconds{_timeBetweenSteps};
    }
}

void WineMove::Step(const platform::Ref<Leg>& leg, const platform::Ref<platform::Transform>& point) const {
    leg->SetIsFreezed(true);
    if (!leg->Live) return;
    const platform::Vector3 target = point->position();
    // A limb is kinematic here and goes wherever it is put: straight to its point, one gripping a ceiling
    // beside the door would pass through the ceiling's end. It goes the way its mover finds around the walls.
    const auto mover = leg->gameObject().GetComponentInParent<CharacterMover>();
    if (mover.IsGone()) {
        leg->Move(target, false, _stepSpeed);
        return;
    }
    std::vector<platform::Vector3> way = mover->WayAroundWalls(*leg, target);
    const platform::Vector3 end = way.back();
    way.pop_back();
    leg->MoveAlong(std::move(way), end, false, _stepSpeed);
}

}  // namespace Main::Control

