/*
 * Feeds the views authored in content to a shared manager taken from the container, and empties
 * that manager when the controller is destroyed. Inject() separately registers m_InitCamera as the
 * container's single camera.
 */
#include "cameras/controller_virtual_cameras.h"

#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"

namespace Engine::Camera {

void ControllerVirtualCameras::Reflect(platform::TypeBuilder<ControllerVirtualCameras>& type) {
    type.Field("m_InitCamera", &ControllerVirtualCameras::m_InitCamera)
        .Field("m_DefaultSwitch", &ControllerVirtualCameras::m_DefaultSwitch)
        .Field("m_Views", &ControllerVirtualCameras::m_Views);
}

void ControllerVirtualCameras::Awake() {
    m_VirtualCamerasManager = Engine::DI::DIContainer::GetAsSingle<IVirtualCamerasManager>();
    // Views go in before the switch, so that the default can be one of them.
    m_VirtualCamerasManager->AddCameraView(m_Views);
    m_VirtualCamerasManager->SwitchTo(m_DefaultSwitch);
}

void ControllerVirtualCameras::OnDestroy() {
    // A controller that never found the registry (its wake failed and was logged) has nothing to empty.
    if (m_VirtualCamerasManager) m_VirtualCamerasManager->Deinitialize();
}

void ControllerVirtualCameras::Inject() { Engine::DI::DIContainer::RegisterAsSingle<platform::Camera>(m_InitCamera); }

}  // namespace Engine::Camera
