/*
 * Runs a frame function from the browser's animation callbacks and measures time with the page's
 * clock. The callbacks share s_Loop, which holds both functions until the frame function returns
 * false; the visibility handler then finds it empty and does nothing.
 */
#include "platform/device/web_frame_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace platform {
namespace {

class PageClock final : public Clock {
public:
    float NextFrameSeconds() override {
        const double now = emscripten_get_now();
        const double seconds = m_Last < 0 ? 1.0 / 60.0 : (now - m_Last) / 1000.0;
        m_Last = now;
        // A gap of 0.3 s counts as 1/60 s, while exactly 0.25 s passes unchanged.
        return static_cast<float>(seconds > 0.25 ? 1.0 / 60.0 : seconds);
    }

private:
    double m_Last = -1;
};

struct FrameLoop {
    std::function<bool()> frame;
    std::function<void(bool)> onVisibility;
};

// The loop lives as long as the page: the browser calls into it after the function that started it returned.
std::unique_ptr<FrameLoop> s_Loop;

EM_BOOL OnAnimationFrame(double, void*) {
    if (!s_Loop) return EM_FALSE;
    // Returning EM_TRUE keeps the loop registered while hidden, so frames resume without a
    // restart.
    if (PageHidden()) return EM_TRUE;
    if (s_Loop->frame()) return EM_TRUE;
    s_Loop.reset();
    return EM_FALSE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (s_Loop && s_Loop->onVisibility) s_Loop->onVisibility(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<Clock> CreatePageClock() { return std::make_unique<PageClock>(); }

bool PageHidden() {
    EmscriptenVisibilityChangeEvent state;
    // The state is read after a successful query; a failed one counts as visible.
    return emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.hidden;
}

void RunBrowserFrameLoop(std::function<bool()> frame, std::function<void(bool hidden)> onVisibility) {
    s_Loop = std::make_unique<FrameLoop>(FrameLoop{std::move(frame), std::move(onVisibility)});
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

}  // namespace platform
