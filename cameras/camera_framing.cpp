#include "cameras/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_builder.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace Engine::Camera {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;
// Nearer the plane than this (or behind it), the camera is not framed.
constexpr float kNearestDistance = 1e-3f;

}  // namespace

void CameraFraming::Reflect(platform::TypeBuilder<CameraFraming>& type) {
    type.Field("_camera", &CameraFraming::_camera)
        .Field("_width", &CameraFraming::_width)
        .Field("_height", &CameraFraming::_height)
        .Operation("Frame", &CameraFraming::Frame);
}

void CameraFraming::SetArea(float width, float height) {
    _width = width;
    _height = height;
    Frame();
}

platform::Ref<platform::Camera> CameraFraming::TheCamera() const {
    if (_camera) return _camera;
    if (auto own = GetComponent<platform::Camera>()) return own;
    return platform::Camera::main();
}

void CameraFraming::Awake() { Frame(); }
void CameraFraming::Update() { Frame(); }
void CameraFraming::LateUpdate() { Frame(); }

void CameraFraming::Frame() {
    const platform::Ref<platform::Camera> camera = TheCamera();
    if (!camera || !(_width > 0) || !(_height > 0)) return;
    const float aspect = camera->aspect();
    if (!(aspect > 0)) return;
    // The half height of the view that shows the area: its height, or its width over the screen's shape.
    const float halfHeight = std::max(_height, _width / aspect) * 0.5f;
    if (camera->orthographic()) {
        camera->SetOrthographicSize(halfHeight);
        return;
    }
    // Its distance from the plane z = 0 along its view.
    const platform::Transform& placed = camera->transform();
    const float forwardZ = placed.forward().z;
    if (std::abs(forwardZ) < 1e-6f) return;
    const float distance = -placed.position().z / forwardZ;
    if (!(distance > kNearestDistance)) return;
    const float degrees = 2.0f * std::atan(halfHeight / distance) * kDegreesPerRadian;
    camera->SetFieldOfView(std::min(degrees, kWidestFieldOfView));
}

}  // namespace Engine::Camera
