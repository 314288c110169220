/*
 * Maps the four roles to limbs and builds the ordered list that the other calls count and index.
 * Initialize must run first: until then the count is 0, Get throws and iterating yields nothing.
 */
#include "character/legs.h"

#include <fmt/format.h>

#include "platform/content/type_builder.h"
#include "platform/core/errors.h"

namespace Main::Control {

void Legs::Reflect(platform::TypeBuilder<Legs>& type) {
    type.Field("_centerPosition", &Legs::_centerPosition)
        .Field("_legSpeed", &Legs::_legSpeed)
        .Field("_firstLegSpeed", &Legs::_firstLegSpeed)
        .Field("_leftHand", &Legs::_leftHand)
        .Field("_rightHand", &Legs::_rightHand)
        .Field("_leftFoot", &Legs::_leftFoot)
        .Field("_rightFoot", &Legs::_rightFoot)
        .Field("_ropes", &Legs::_ropes)
        .Field("_legsOrder", &Legs::_legsOrder);
}

void Legs::Initialize() {
    // A fresh list rather than a cleared one, since copies share it through the pointer: copies
    // made earlier keep the limbs they had.
    _legs = std::make_shared<std::vector<platform::Ref<Leg>>>();
    _currentIndex = -1;
    const platform::Vector3 center = _centerPosition ? _centerPosition->position() : platform::Vector3(0.0f);
    for (LegType type : _legsOrder) {
        platform::Ref<Leg> leg = GetLeg(type);
        // An unset role stops here with its number in the error; the limbs listed before it have
        // already been initialized.
        if (leg.IsGone())
            throw platform::NullReferenceException(
                fmt::format("Legs: _legsOrder lists role {} but no limb is set for it", static_cast<int>(type)));
        leg->Initialize(_legSpeed, center);
        _legs->push_back(leg);
    }
}

platform::Ref<Leg> Legs::Get(int index) const {
    if (index >= Count()) throw platform::Exception(fmt::format("There is no foot with a number {} in the array", index));
    if (index < 0) throw platform::ArgumentOutOfRangeException();
    return (*_legs)[static_cast<std::size_t>(index)];
}

platform::Ref<Leg> Legs::GetLeg(LegType type) const {
    switch (type) {
        case LegType::LeftHand: return _leftHand;
        case LegType::RightHand: return _rightHand;
        case LegType::LeftFoot: return _leftFoot;
        case LegType::RightFoot: return _rightFoot;
    }
    // Reached by values cast from an int outside 0 to 3, as when TryGetLeg is given a negative
    // index.
    throw platform::ArgumentOutOfRangeException();
}

bool Legs::TryGetLeg(int index, platform::Ref<Leg>& leg) const {
    if (index >= Count()) {
        leg = {};
        return false;
    }
    leg = GetLeg(static_cast<LegType>(index));
    return true;
}

}  // namespace Main::Control

