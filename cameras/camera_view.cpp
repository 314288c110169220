/*
 * Wraps a virtual camera under a tag and passes switching and targeting on to it. Switching acts
 * on the rig's whole scene object, so views sharing a rig also share its on or off state. The
 * codec at the end builds a fresh view for each object found in content and writes an empty
 * reference as null.
 */
#include "cameras/camera_view.h"

#include <memory>

#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/scene/game_object.h"

namespace Engine::Camera {

CameraView::CameraView(std::string tag, platform::Ref<platform::VirtualCamera> virtualCamera) {
    // Checked before the members are set, since Off() below goes through the rig.
    if (!virtualCamera) throw platform::NullReferenceException("VistaroVirtualCamera parameter equal null!.");
    m_Tag = std::move(tag);
    m_VirtualCamera = std::move(virtualCamera);
    Off();
}

void CameraView::Reflect(platform::TypeBuilder<CameraView>& type) {
    type.Field("m_Tag", &CameraView::m_Tag).Field("m_VirtualCamera", &CameraView::m_VirtualCamera);
}

bool CameraView::isEnable() const {
    const platform::VirtualCamera* camera = m_VirtualCamera.Get();
    // A rig already being destroyed counts as gone, even while the reference still reaches it.
    return camera && !camera->IsDestroying();
}

// This and the three calls below need a rig that is set; isEnable() tells beforehand.
void CameraView::On() { m_VirtualCamera->gameObject().SetActive(true); }
void CameraView::Off() { m_VirtualCamera->gameObject().SetActive(false); }
void CameraView::SetFollow(platform::Ref<platform::Transform> follow) { m_VirtualCamera->SetFollow(std::move(follow)); }
void CameraView::SetLookAt(platform::Ref<platform::Transform> lookAt) { m_VirtualCamera->SetLookAt(std::move(lookAt)); }

}  // namespace Engine::Camera

namespace platform {

void FieldCodec<Ref<Engine::Camera::CameraView>>::Read(const Json& json, Ref<Engine::Camera::CameraView>& value,
                                                        LoadContext& context) {
    if (json.is_null()) {
        value = {};
        return;
    }
    if (!json.is_object()) context.Expected(R"(a camera view {"m_Tag": "...", "m_VirtualCamera": {"id": "..."}} or null)", json);
    auto view = std::make_shared<Engine::Camera::CameraView>();
    ReadRecord(RecordType(typeid(Engine::Camera::CameraView), "Engine::Camera::CameraView"), view.get(), json, context);
    context.Defer([view] {});  // keeps the view alive until its rig reference is resolved
    value = Ref<Engine::Camera::CameraView>(std::move(view));
}

Json FieldCodec<Ref<Engine::Camera::CameraView>>::Write(const Ref<Engine::Camera::CameraView>& value,
                                                         SaveContext& context) {
    const Engine::Camera::CameraView* view = value.Get();
    // Mirrors Read, where null gives an empty view.
    if (!view) return nullptr;
    return WriteRecord(RecordType(typeid(Engine::Camera::CameraView), "Engine::Camera::CameraView"), view, context);
}

}  // namespace platform
