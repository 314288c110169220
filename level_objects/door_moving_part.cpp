/*
 * Swings the part by changing only its local X angle: Initialization sets the result at once,
 * while Open and Close hand it to a tween lasting _timeRotate seconds. GetDoorSwingAngle supplies
 * the target for all three.
 */
#include "level_objects/door_moving_part.h"

#include "platform/audio/audio.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/tween/tween.h"

namespace Main::Control {

void DoorMovingPart::Reflect(platform::TypeBuilder<DoorMovingPart>& type) {
    type.Field("_closeAngle", &DoorMovingPart::_closeAngle)
        .Field("_openAngle", &DoorMovingPart::_openAngle)
        .Field("_timeRotate", &DoorMovingPart::_timeRotate)
        .Field("_fx", &DoorMovingPart::_fx)
        .Field("_openSound", &DoorMovingPart::_openSound)
        .Operation("Open", &DoorMovingPart::Open)
        .Operation("Close", &DoorMovingPart::Close);
}

void DoorMovingPart::Initialization(bool isOpenToStart) {
    transform().SetLocalEulerAngles(GetDoorSwingAngle(isOpenToStart));
}

void DoorMovingPart::Open() {
    platform::Audio::Play(_openSound);
    // A part without its effect still swings.
    if (_fx) platform::Instantiate(*_fx.Source(), transform().position(), platform::Quaternion(1, 0, 0, 0));
    platform::Tween::RotateLocal(transform(), GetDoorSwingAngle(true), _timeRotate);
}

void DoorMovingPart::Close() { platform::Tween::RotateLocal(transform(), GetDoorSwingAngle(false), _timeRotate); }

// Y and Z are read at the moment of the call, so the target keeps the part's present values. With
// the default _openAngle of 90 and current angles (0, 30, 0), opening aims at (90, 30, 0).
platform::Vector3 DoorMovingPart::GetDoorSwingAngle(bool isOpen) const {
    const platform::Vector3 angles = transform().localEulerAngles();
    return {isOpen ? _openAngle : _closeAngle, angles.y, angles.z};
}

}  // namespace Main::Control
