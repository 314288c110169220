#pragma once
// SwitchEvent: a switch's change event; listeners receive the new value.
//
//   auto token = senser.onSwitch().Subscribe([this](bool enable) { OnSwitched(enable); });
//   senser.onSwitch().Unsubscribe(token);
#include "framework/events/callback_event.h"

namespace Engine::Senser {

using SwitchEvent = Events::CallbackEvent<bool>;

}  // namespace Engine::Senser
