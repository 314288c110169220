/*
 * Holds a list of registered views and, apart from it, one current view, so a view can be switched
 * to without being registered. Both SwitchTo overloads take the same steps: turn the old rig off,
 * replace the current view, turn the new rig on. The public follow and look-at setters only choose
 * a view, the current one or one found by tag, and pass it to the two static overloads, which do
 * the check and the change.
 */
#include "cameras/virtual_cameras_manager.h"

#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"

namespace Engine::Camera {

void VirtualCamerasManager::Reflect(platform::TypeBuilder<VirtualCamerasManager>&) {}

void VirtualCamerasManager::AddCameraView(platform::Ref<CameraView> view) { m_CamerasViews.push_back(std::move(view)); }

void VirtualCamerasManager::AddCameraView(const std::vector<platform::Ref<CameraView>>& views) {
    for (const auto& view : views) m_CamerasViews.push_back(view);
}

void VirtualCamerasManager::AddCameraViewAndSwitch(platform::Ref<CameraView> view) {
    // Passes a copy, because the next line moves the reference away.
    AddCameraView(view);
    SwitchTo(std::move(view));
}

platform::Ref<CameraView> VirtualCamerasManager::FindCameraView(const std::string& tag) {
    // Scans in registration order and skips empty references. With views tagged "A", "B", "B",
    // asking for "B" gives the second entry, and the third cannot be reached by tag.
    for (const auto& view : m_CamerasViews)
        if (view && view->tag() == tag) return view;
    return {};
}

platform::Ref<CameraView> VirtualCamerasManager::GetCurrentCameraView() { return m_CurrentView; }

platform::Ref<platform::VirtualCamera> VirtualCamerasManager::GetVirtualCamera() {
    if (m_CurrentView && m_CurrentView->isEnable()) return m_CurrentView->virtualCamera();
    return {};
}

bool VirtualCamerasManager::SwitchTo(platform::Ref<CameraView> view) {
    // Must come before the replacement, while the old view can still be reached through
    // m_CurrentView. Switching to the view that is already current turns its rig off and on again.
    if (m_CurrentView && m_CurrentView->isEnable()) m_CurrentView->Off();
    m_CurrentView = std::move(view);
    // A failed switch still replaces the current view, so the previous one does not come back and
    // GetVirtualCamera returns empty until a later switch succeeds.
    if (!m_CurrentView || !m_CurrentView->isEnable()) return false;
    m_CurrentView->On();
    return true;
}

bool VirtualCamerasManager::SwitchTo(const std::string& tag) {
    if (m_CurrentView && m_CurrentView->isEnable()) m_CurrentView->Off();
    // Looked up after the previous view is off; an unknown name leaves nothing on.
    m_CurrentView = FindCameraView(tag);
    if (!m_CurrentView || !m_CurrentView->isEnable()) return false;
    m_CurrentView->On();
    return true;
}

bool VirtualCamerasManager::SetFollow(platform::Ref<platform::Transform> follow, platform::Ref<CameraView> view) {
    if (!view || !view->isEnable()) return false;
    view->SetFollow(std::move(follow));
    return true;
}

bool VirtualCamerasManager::SetLookAt(platform::Ref<platform::Transform> lookAt, platform::Ref<CameraView> view) {
    if (!view || !view->isEnable()) return false;
    view->SetLookAt(std::move(lookAt));
    return true;
}

bool VirtualCamerasManager::SetFollow(platform::Ref<platform::Transform> follow) {
    return SetFollow(std::move(follow), m_CurrentView);
}

bool VirtualCamerasManager::SetLookAt(platform::Ref<platform::Transform> lookAt) {
    return SetLookAt(std::move(lookAt), m_CurrentView);
}

bool VirtualCamerasManager::SetFollow(platform::Ref<platform::Transform> follow, const std::string& tag) {
    return SetFollow(std::move(follow), FindCameraView(tag));
}

bool VirtualCamerasManager::SetLookAt(platform::Ref<platform::Transform> lookAt, const std::string& tag) {
    return SetLookAt(std::move(lookAt), FindCameraView(tag));
}

void VirtualCamerasManager::Deinitialize() {
    // The current view holds its own reference, so clearing the list alone would leave SetFollow
    // and SetLookAt still reaching it.
    m_CurrentView.Reset();
    m_CamerasViews.clear();
}

void VirtualCamerasManager::Inject() {
    Engine::DI::DIContainer::RegisterAsSingle<IVirtualCamerasManager>(platform::Ref<IVirtualCamerasManager>(this));
}

}  // namespace Engine::Camera
