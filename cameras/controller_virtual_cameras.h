#pragma once
// ControllerVirtualCameras: the scene's camera set-up. When it wakes it registers the scene's views in the
// registry taken from the dependency container and switches to the default one ("Default" unless set); when
// it is destroyed with its scene it empties the registry. Its Inject() registers the scene's rendering camera
// as the container's single camera.
//
//   {"type": "ControllerVirtualCameras", "id": "cameras", "m_InitCamera": {"id": "mainCamera"},
//    "m_DefaultSwitch": "Default",
//    "m_Views": [{"m_Tag": "Default", "m_VirtualCamera": {"id": "defaultRig"}}]}
//
// It wakes at execution order -10: after the injector (-90) that fills the container and before ordinary
// components (0), so a level placed while the scene wakes switches to its player view after the default view.
#include <string>
#include <vector>

#include "cameras/camera_view.h"
#include "cameras/i_virtual_cameras_manager.h"
#include "framework/di/i_dependency.h"
#include "platform/content/reflect.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace Engine::Camera {

class ControllerVirtualCameras : public platform::Component, public Engine::DI::IDependency {
public:
    static constexpr int kExecutionOrder = -10;

    static void Reflect(platform::TypeBuilder<ControllerVirtualCameras>& type);
    int ExecutionOrder() const override { return kExecutionOrder; }

    void Awake() override;
    void OnDestroy() override;
    void Inject() override;

private:
    platform::Ref<platform::Camera> m_InitCamera;
    std::string m_DefaultSwitch = "Default";
    std::vector<platform::Ref<CameraView>> m_Views;
    platform::Ref<IVirtualCamerasManager> m_VirtualCamerasManager;
};

}  // namespace Engine::Camera
