#pragma once
// Controller: turns the input hub's notifications into moves of the creature. Not a scene component: the
// level makes one for its creature's mover, registers it as the IController and subscribes it to the hub.
//
// Each touch is projected onto the play plane z = 0 through the main camera; a touch whose ray misses the plane
// is ignored. The state machine decides what a gesture is:
//
//   state | begin-drag                         | drag              | end-drag          | click
//   Non   | StartMove: Move if a limb, else Cut | ignored           | stays Non         | MoveTo
//   Move  | ignored                            | Move(point)       | EndMove, to Non   | MoveTo
//   Cut   | ignored                            | Cut(last, point)  | to Non            | MoveTo
//   Fail  | ignored                            | ignored           | ignored           | ignored
//
// Fail is final. With the mover's drags switched off every drag goes through Cut, which does nothing there,
// so only taps move the creature.
#include <cstdint>

#include "character/i_controller.h"
#include "character/i_main_character.h"
#include "input/cross_ray.h"
#include "platform/core/ref.h"

namespace Main::Control {

class Controller : public IController {
public:
    enum class State : std::int32_t {
        Non = 0,
        Move = 1,
        Cut = 3,
        Fail = 4,
    };

    // An absent character is an argument-null error "IMainCharacter has a null value!..."; a scene without a
    // main camera is the cross ray's argument-null error.
    explicit Controller(platform::Ref<IMainCharacter> mainCharacter);

    void Fail() final;
    void OnClick(Input::InputInfo data) final;

    State state() const { return m_State; }

protected:
    const Physic::CrossRay& crossRay() const { return m_CrossRay; }
    const platform::Ref<IMainCharacter>& mainCharacter() const { return m_MainCharacter; }

private:
    void OnBeginDrag(Input::InputInfo data) final;
    void OnDrag(Input::InputInfo data) final;
    void OnEndDrag(Input::InputInfo data) final;
    // Projects a screen position onto the plane; false when the ray missed it.
    bool Cast(platform::Vector3 screenPosition, platform::Vector3& point);

    platform::Ref<IMainCharacter> m_MainCharacter;
    Physic::CrossRay m_CrossRay;
    State m_State = State::Non;
    platform::Vector3 m_LastPoint{0.0f};
};

}  // namespace Main::Control
