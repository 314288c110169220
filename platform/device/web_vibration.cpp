/*
 * Implements the default vibration device on top of navigator.vibrate. Rumble turns strength into
 * a length, and WebVibrate's answer decides between a device name and the empty text that means
 * nothing vibrated.
 */
#include "platform/device/web_vibration.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/device/vibration.h"

namespace platform {
namespace {

EM_JS(int, NavigatorVibrate, (int milliseconds), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
    try { return navigator.vibrate(milliseconds) ? 1 : 0; } catch (error) { return 0; }
});

// The phone's motor has one strength: a request below half strength is made shorter instead.
class BrowserVibrationDevice final : public VibrationDevice {
public:
    std::string Rumble(float strength, int milliseconds) override {
        // At strength 0.4, 400 ms becomes 200; exactly 0.5 keeps the full 400.
        const int length = strength < 0.5f ? milliseconds / 2 : milliseconds;
        return WebVibrate(length) ? "the browser's vibration" : std::string();
    }
};

}  // namespace

// A negative length becomes 0, which stops a running vibration.
bool WebVibrate(int milliseconds) { return NavigatorVibrate(milliseconds < 0 ? 0 : milliseconds) != 0; }

std::unique_ptr<VibrationDevice> CreateDefaultVibrationDevice() { return std::make_unique<BrowserVibrationDevice>(); }

}  // namespace platform
