#pragma once
// The phone's vibration motor as the browser offers it (navigator.vibrate). Browsers without it (desktops,
// some phones) answer false and nothing happens. In the browser build it is the default VibrationDevice
// (vibration.h), so platform::Vibration::Vibrate() reaches it.
namespace platform {

// Vibrates for `milliseconds` (0 stops a running vibration). True when the browser took the request.
bool WebVibrate(int milliseconds);

}  // namespace platform
