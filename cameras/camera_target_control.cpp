/*
 * Releases a camera from its follow target after a delay, by running a routine on the component
 * itself.
 */
#include "cameras/camera_target_control.h"

#include "platform/content/type_builder.h"

void CameraTargetControl::Reflect(platform::TypeBuilder<CameraTargetControl>& type) {
    type.Field("_camera", &CameraTargetControl::_camera)
        .Field("_waiteCameraResetTime", &CameraTargetControl::_waiteCameraResetTime)
        .Operation("Reset", &CameraTargetControl::Reset);
}

void CameraTargetControl::Reset() { StartRoutine(WaiteCameraReset()); }

platform::Routine CameraTargetControl::WaiteCameraReset() {
    // The delay is read as the wait starts, _camera only once it is over.
    co_await platform::WaitForSeconds{_waiteCameraResetTime};
    _camera->SetFollow(nullptr);
}

void CameraTargetControl::SetTarget(platform::Ref<platform::Transform>) {}
