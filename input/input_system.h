#pragma once
// InputSystem: the scene component that sets up the input switch and hub when its scene wakes, and runs the
// hub's frame step once a frame. It runs at execution order -200, before ordinary components (0), so each
// frame's input notifications arrive before their per-frame work.
//
// Content ("type": "InputSystem"):
//   "_mainGraphicRaycaster": {"id": ...}   the main canvas's UI ray caster; required
//   "_initEnableInput": false              the input switch's first value
//   "_passThroughUI": true                 a press that starts over the UI still starts a gesture
//   "_smoothDrag": 0                       pixels the pointer must travel before another drag is handled
//   "_tapTolerance": 0                     how far a press may move and still be a tap, as a share of the
//                                          screen's height (0.015: 14 pixels on a 960 pixel screen), so taps
//                                          are not lost to a wobbling finger
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {
class GraphicRaycaster;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace Input {

class InputSystem : public platform::Component {
public:
    int ExecutionOrder() const override { return -200; }

    static void Reflect(platform::TypeBuilder<InputSystem>& type);

protected:
    // Throws a null-reference error "Graphic Raycaster has null reference." without a main ray caster, and
    // then initialises nothing.
    void Awake() override;
    void Update() override;
    // Editor validation: an empty main ray caster is filled with the first UI ray caster of the scene.
    virtual void OnValidate();

    platform::Ref<platform::GraphicRaycaster> _mainGraphicRaycaster;
    bool _initEnableInput = false;
    bool _passThroughUI = true;
    float _smoothDrag = 0;
    float _tapTolerance = 0;
};

}  // namespace Input
