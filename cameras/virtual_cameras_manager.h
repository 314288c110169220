#pragma once
// VirtualCamerasManager: the data asset that keeps the registered camera views and switches between them.
// Because it is an asset it outlives scenes; each scene's ControllerVirtualCameras fills it when the scene
// starts and empties it when the scene ends. Nothing in it is authored:
//   data/VirtualCamerasManager.json  {"type": "VirtualCamerasManager"}
// Its Inject() registers it as the single IVirtualCamerasManager of the dependency container.
#include <string>
#include <vector>

#include "cameras/camera_view.h"
#include "cameras/i_virtual_cameras_manager.h"
#include "framework/di/i_dependency.h"
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Engine::Camera {

class VirtualCamerasManager : public platform::DataAsset, public IVirtualCamerasManager, public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<VirtualCamerasManager>& type);

    void AddCameraView(platform::Ref<CameraView> view) override;
    void AddCameraView(const std::vector<platform::Ref<CameraView>>& views) override;
    void AddCameraViewAndSwitch(platform::Ref<CameraView> view) override;
    platform::Ref<CameraView> FindCameraView(const std::string& tag) override;
    platform::Ref<CameraView> GetCurrentCameraView() override;
    platform::Ref<platform::VirtualCamera> GetVirtualCamera() override;
    bool SwitchTo(platform::Ref<CameraView> view) override;
    bool SwitchTo(const std::string& tag) override;
    bool SetFollow(platform::Ref<platform::Transform> follow) override;
    bool SetLookAt(platform::Ref<platform::Transform> lookAt) override;
    bool SetFollow(platform::Ref<platform::Transform> follow, const std::string& tag) override;
    bool SetLookAt(platform::Ref<platform::Transform> lookAt, const std::string& tag) override;
    void Deinitialize() override;

    // Sets (or with an empty transform clears) the follow or look-at target of `view`'s rig; false when the
    // view is empty or has no rig.
    static bool SetFollow(platform::Ref<platform::Transform> follow, platform::Ref<CameraView> view);
    static bool SetLookAt(platform::Ref<platform::Transform> lookAt, platform::Ref<CameraView> view);

    void Inject() override;

    // The registered views, in registration order.
    const std::vector<platform::Ref<CameraView>>& CamerasViews() const { return m_CamerasViews; }

private:
    std::vector<platform::Ref<CameraView>> m_CamerasViews;
    platform::Ref<CameraView> m_CurrentView;
};

}  // namespace Engine::Camera
