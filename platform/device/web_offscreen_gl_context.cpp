// The browser has no context without a canvas: headless runs there take no screenshots (the page's canvas is
// the picture of a windowed run).
#include "platform/core/errors.h"
#include "platform/device/offscreen_gl_context.h"

namespace platform {

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create() {
    throw NotSupportedException("offscreen rendering: not in the browser (the canvas shows a windowed run)");
}

OffscreenGlContext::~OffscreenGlContext() = default;

void OffscreenGlContext::MakeCurrent() {}

}  // namespace platform
