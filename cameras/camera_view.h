#pragma once
// CameraView: a named camera rig. Views are shared plain objects held through platform::Ref (never gone unless
// empty); the registry, the current view and the fields of components may all hold the same view.
//
// In content a view is written in place, in a field or a list of a component:
//   "m_PlayerView": {"m_Tag": "Player", "m_VirtualCamera": {"id": "playerRig"}}
// A field holding a view must be declared with this header included, so that it reads views in place.
#include <string>

#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"
#include "platform/core/ref.h"

namespace Engine::Camera {

class CameraView {
public:
    // An authored view (its fields come from content).
    CameraView() = default;
    // A view made by code: the rig must be set ("VistaroVirtualCamera parameter equal null!." otherwise); the
    // view starts switched off.
    CameraView(std::string tag, platform::Ref<platform::VirtualCamera> virtualCamera);

    static void Reflect(platform::TypeBuilder<CameraView>& type);

    const std::string& tag() const { return m_Tag; }
    platform::Ref<platform::VirtualCamera> virtualCamera() const { return m_VirtualCamera; }
    // A rig is set and its object still exists.
    bool isEnable() const;

    // Activates (deactivates) the rig's scene object.
    void On();
    void Off();
    void SetFollow(platform::Ref<platform::Transform> follow);
    void SetLookAt(platform::Ref<platform::Transform> lookAt);

private:
    std::string m_Tag;
    platform::Ref<platform::VirtualCamera> m_VirtualCamera;
};

}  // namespace Engine::Camera

// Views are read in place (not by id): null is an empty view, an object a new view with those fields.
template <>
struct platform::FieldCodec<platform::Ref<::Engine::Camera::CameraView>> {
    static void Read(const Json& json, Ref<::Engine::Camera::CameraView>& value, LoadContext& context);
    static Json Write(const Ref<::Engine::Camera::CameraView>& value, SaveContext& context);
};
