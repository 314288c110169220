#pragma once
// CameraFraming: sets the lens of a camera so that the play area shows on any screen shape. The area is a
// rectangle on the play plane (z = 0) of `_width` by `_height` world units, centred where the camera looks:
//   - its whole width always shows: a portrait phone of any shape (9:16 to 9:21) sees both side walls, a taller
//     phone sees more above and below;
//   - its whole height shows as well when the screen is wider than the area (a landscape window).
// A perspective camera gets the vertical field of view that does this at its distance from the plane; an
// orthographic one the half height. It runs before the input (a tap is projected through this frame's lens)
// and again before drawing, after the camera rigs have placed the camera, so it follows a resized window and a
// moving rig alike.
//
//   {"type": "CameraFraming", "_width": 16, "_height": 26}     on the main camera's object (or "_camera": {...})
#include "platform/content/reflect.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {
class Camera;
}

namespace Engine::Camera {

class CameraFraming : public platform::Component {
public:
    // Before the input system (-200): taps are projected through the lens of this frame.
    static constexpr int kExecutionOrder = -250;
    // The widest field of view it sets (a very narrow screen is not framed past it).
    static constexpr float kWidestFieldOfView = 120.0f;

    static void Reflect(platform::TypeBuilder<CameraFraming>& type);
    int ExecutionOrder() const override { return kExecutionOrder; }

    float width() const { return _width; }
    float height() const { return _height; }
    void SetArea(float width, float height);

    // Sets the lens now, for the screen as it is.
    void Frame();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Camera> TheCamera() const;

    platform::Ref<platform::Camera> _camera;
    float _width = 16;
    float _height = 26;
};

}  // namespace Engine::Camera
