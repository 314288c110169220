#pragma once
// DragingExample: how a component follows the input hub. While enabled it hears clicks and drags: a drag shows
// the cube and moves it to where the pointer meets the floor (the horizontal plane y = 0, seen through
// `_camera`), the end of the drag hides it again, and a click logs "Is clicked...". The hub sends nothing while
// player input is off (before the level starts and after it ends).
//
// Content: {"type": "DragingExample", "_camera": {"id": "mainCamera"}, "_cube": {"id": "cube"}}
#include <optional>

#include "input/cross_ray.h"
#include "input/input_notifications.h"
#include "platform/content/reflect.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace Examples {

class DragingExample : public platform::Component,
                       public Input::IBeginDrag,
                       public Input::IDrag,
                       public Input::IEndDrag,
                       public Input::IClick {
public:
    static void Reflect(platform::TypeBuilder<DragingExample>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnBeginDrag(Input::InputInfo data) override;
    void OnDrag(Input::InputInfo data) override;
    void OnEndDrag(Input::InputInfo data) override;
    void OnClick(Input::InputInfo data) override;

    platform::Ref<platform::Camera> _camera;
    platform::Ref<platform::GameObject> _cube;

private:
    std::optional<Physic::CrossRay> _crossRay;
};

}  // namespace Examples
