#pragma once
// CameraTargetControl: lets the follow camera stop following the character a while after the win. The level
// starts the release when the character passes the exit door.
//
//   {"type": "CameraTargetControl", "_camera": {"id": "playerRig"}, "_waiteCameraResetTime": 3}
#include "platform/camera/virtual_camera.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

class CameraTargetControl : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CameraTargetControl>& type);

    // Starts WaiteCameraReset() on this component.
    void Reset();
    // Waits _waiteCameraResetTime seconds of game time, then clears _camera's follow target (its look-at
    // target stays). Ends early when this component's object is destroyed or deactivated.
    platform::Routine WaiteCameraReset();
    // Does nothing.
    void SetTarget(platform::Ref<platform::Transform> target);

private:
    platform::Ref<platform::VirtualCamera> _camera;
    float _waiteCameraResetTime = 3;
};
