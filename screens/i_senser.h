#pragma once
// ISenser: a saved on/off switch of the settings (audio, vibration) as the rest of the game sees it. Every
// switch asset appends itself to the container's ISenser list (DIContainer::Bind<ISenser>()).
#include "screens/switch_event.h"

namespace Engine::Senser {

class ISenser {
public:
    virtual ~ISenser() = default;

    // The change event: listeners receive the new value, after it has been saved.
    virtual SwitchEvent& onSwitch() = 0;
    // True: on.
    virtual bool isEnable() const = 0;
    // Flips the switch, saves it and announces the new value.
    virtual void SwitchEnable() = 0;
    // Sets the switch; the same value as now does nothing at all (no save, no announcement).
    virtual void SetEnable(bool enable) = 0;
};

}  // namespace Engine::Senser
