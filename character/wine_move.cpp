#include "character/wine_move.h"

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
    leg->Move(point->position(), false, _stepSpeed);
}

}  // namespace Main::Control

