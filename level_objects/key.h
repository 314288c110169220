#pragma once
// Key: the item that opens the exit door. When a limb has carried it within reach of the body the head bites:
// the key is dropped by the limb, becomes a child of the head, flies to the mouth (the head's eat point) while
// shrinking to 0.2 over `_timeMoveToHead` seconds, and vanishes with its effect. `Collected` is raised as the
// flight starts (the door opens then, not when the key arrives), once.
// `_biteSound` plays as the head bites, `_eatenSound` as the key vanishes.
//
// Content: {"type": "Key", "_distance": 4, "_timeMoveToHead": 0.5, "FX": {"template": "KeyEatenEffect"},
//           "_biteSound": {"asset": "SoundBite"}, "_eatenSound": {"asset": "SoundKeyEaten"}}
#include "character/action_event.h"
#include "level_objects/base_item.h"
#include "platform/audio/sound.h"
#include "platform/physics/collider.h"

class Key : public BaseItem {
public:
    static void Reflect(platform::TypeBuilder<Key>& type);

    // Raised without arguments when the head takes the key.
    Main::Control::ActionEvent<> Collected;

protected:
    void OnDestroyEnd(Main::Control::Leg& leg) override;

private:
    void DestroyEffect();

    float _timeMoveToHead = 0.5f;
    // The bite as the head takes the key, and the swallow as it lands in the mouth.
    platform::Ref<platform::Sound> _biteSound;
    platform::Ref<platform::Sound> _eatenSound;
    // Found on the key's own object when empty.
    platform::Ref<platform::Collider> _collider;
};
