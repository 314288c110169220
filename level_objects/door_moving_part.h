#pragma once
// DoorMovingPart: the swinging part of a door. It turns about its local X axis between `_closeAngle` and
// `_openAngle` (degrees); the other two angles stay as they are. Opening plays `_openSound`, spawns `_fx` at the part
// and swings over `_timeRotate` seconds along the shortest way.
//
// Content: {"type": "DoorMovingPart", "_closeAngle": 0, "_openAngle": -100, "_timeRotate": 0.6,
//           "_fx": {"template": "DoorOpenedEffect"},
//           "_openSound": {"asset": "SoundDoorOpen"}}
#include "platform/audio/sound.h"
#include "platform/content/prefab.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class DoorMovingPart : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<DoorMovingPart>& type);

    // Puts the part at the open or the shut angle at once.
    void Initialization(bool isOpenToStart);
    void Open();
    void Close();

private:
    // The part's local rotation now, with the X angle of the open or shut position.
    platform::Vector3 GetDoorSwingAngle(bool isOpen) const;

    float _closeAngle = 0;
    float _openAngle = 90;
    float _timeRotate = 0.5f;
    platform::Prefab<platform::GameObject> _fx;
    platform::Ref<platform::Sound> _openSound;
};

}  // namespace Main::Control
