#pragma once
// Legs: the creature's four limbs as a value kept in the character root: which limb is which role, the order
// the movement code lists them in, their speeds and their ropes.
//
// Copies share one limb list (built by Initialize), so a copy handed out after Initialize sees the same limbs.
// Iterating yields the limbs in list order and never changes the value.
//
// Content (a field of CharacterRoot):
//   "_legs": {"_centerPosition": {"id": "center"}, "_legSpeed": 18, "_firstLegSpeed": 26,
//             "_leftHand": {"id": "leftHand"}, ..., "_ropes": [{"id": "leftHandRope"}, ...],
//             "_legsOrder": ["LeftHand", "RightHand", "LeftFoot", "RightFoot"]}
#include <cstdint>
#include <memory>
#include <vector>

#include "character/leg.h"
#include "platform/content/enum_names.h"
#include "platform/content/reflect.h"
#include "platform/physics/rope.h"

namespace Main::Control {

class Legs {
public:
    enum class LegType : std::int32_t {
        LeftHand = 0,
        RightHand = 1,
        LeftFoot = 2,
        RightFoot = 3,
    };

    static void Reflect(platform::TypeBuilder<Legs>& type);

    // A new list of the limbs in `_legsOrder` order; each limb gets `_legSpeed` as its default speed and its
    // own position as its target.
    void Initialize();

    int Count() const { return _legs ? static_cast<int>(_legs->size()) : 0; }
    // The limb at list position `index`: a general error "There is no foot with a number N in the array" when
    // not below Count, an argument-out-of-range error when negative.
    platform::Ref<Leg> Get(int index) const;
    // The limb of a role; other values are an argument-out-of-range error.
    platform::Ref<Leg> GetLeg(LegType type) const;
    // By role (index taken as a LegType), when the index is below Count.
    bool TryGetLeg(int index, platform::Ref<Leg>& leg) const;

    float LegsSpeed() const { return _legSpeed; }
    float FirstLegSpeed() const { return _firstLegSpeed; }
    // A copy: a Legs value is often a temporary (CharacterRoot::Legs()).
    std::vector<platform::Ref<platform::Rope>> Ropes() const { return _ropes; }
    const platform::Ref<platform::Transform>& CenterPosition() const { return _centerPosition; }

    using Iterator = std::vector<platform::Ref<Leg>>::const_iterator;
    Iterator begin() const { return _legs ? _legs->cbegin() : Iterator(); }
    Iterator end() const { return _legs ? _legs->cend() : Iterator(); }

private:
    platform::Ref<platform::Transform> _centerPosition;
    float _legSpeed = 0;
    float _firstLegSpeed = 0;
    platform::Ref<Leg> _leftHand;
    platform::Ref<Leg> _rightHand;
    platform::Ref<Leg> _leftFoot;
    platform::Ref<Leg> _rightFoot;
    std::vector<platform::Ref<platform::Rope>> _ropes;
    std::vector<LegType> _legsOrder;
    std::shared_ptr<std::vector<platform::Ref<Leg>>> _legs;
    int _currentIndex = -1;
};

}  // namespace Main::Control

GRIPLING_ENUM_NAMES(Main::Control::Legs::LegType, {Main::Control::Legs::LegType::LeftHand, "LeftHand"},
                    {Main::Control::Legs::LegType::RightHand, "RightHand"},
                    {Main::Control::Legs::LegType::LeftFoot, "LeftFoot"},
                    {Main::Control::Legs::LegType::RightFoot, "RightFoot"})
