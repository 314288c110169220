#include "platform/device/web_vibration.h"

#include <emscripten.h>

namespace platform {
namespace {

EM_JS(int, NavigatorVibrate, (int milliseconds), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    try { return navigator.vibrate(milliseconds) ? 1 : 0; } catch (error) { return 0; }
});

}  // namespace

bool WebVibrate(int milliseconds) { return NavigatorVibrate(milliseconds < 0 ? 0 : milliseconds) != 0; }

}  // namespace platform
