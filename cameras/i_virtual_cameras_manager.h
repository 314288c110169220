#pragma once
// IVirtualCamerasManager: the registry of named camera views and the switching between them. The game finds it
// in the dependency container (registered by the VirtualCamerasManager data asset).
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace platform {
class Transform;
class VirtualCamera;
}  // namespace platform

namespace Engine::Camera {

class CameraView;

class IVirtualCamerasManager {
public:
    virtual ~IVirtualCamerasManager() = default;

    // Appends the view (a view registered twice is there twice).
    virtual void AddCameraView(platform::Ref<CameraView> view) = 0;
    virtual void AddCameraView(const std::vector<platform::Ref<CameraView>>& views) = 0;
    // Appends the view, then switches to it.
    virtual void AddCameraViewAndSwitch(platform::Ref<CameraView> view) = 0;
    // The first registered view with that tag, or empty.
    virtual platform::Ref<CameraView> FindCameraView(const std::string& tag) = 0;
    virtual platform::Ref<CameraView> GetCurrentCameraView() = 0;
    // The current view's rig while the view is usable, else empty.
    virtual platform::Ref<platform::VirtualCamera> GetVirtualCamera() = 0;
    // Turns the current view's rig off, makes `view` current and turns its rig on; false (nothing on) when the
    // view is empty or has no rig.
    virtual bool SwitchTo(platform::Ref<CameraView> view) = 0;
    virtual bool SwitchTo(const std::string& tag) = 0;
    // Follow or look-at target of the current view's rig, or of the view found by `tag`; false when there is
    // no usable view. An empty transform clears the target.
    virtual bool SetFollow(platform::Ref<platform::Transform> follow) = 0;
    virtual bool SetLookAt(platform::Ref<platform::Transform> lookAt) = 0;
    virtual bool SetFollow(platform::Ref<platform::Transform> follow, const std::string& tag) = 0;
    virtual bool SetLookAt(platform::Ref<platform::Transform> lookAt, const std::string& tag) = 0;
    // Forgets every view and the current one; no rig is switched on or off.
    virtual void Deinitialize() = 0;
};

}  // namespace Engine::Camera
