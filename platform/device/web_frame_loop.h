#pragma once
// The browser's frame loop: the page calls back once per display refresh (requestAnimationFrame), and each
// call runs what one turn of the desktop's loop would. While the page is hidden nothing runs and the sound is
// paused; it resumes where it was when the page shows again.
#include <functional>
#include <memory>

#include "platform/core/time.h"

namespace platform {

// The page's clock (frame lengths in seconds). A frame that seems longer than a quarter of a second was a
// pause (the page hidden, a stall) and counts as one nominal frame, so nothing leaps ahead after it.
std::unique_ptr<Clock> CreatePageClock();

// Calls `frame` from every animation callback the page gets while it is visible, until `frame` returns false.
// Returns at once: the browser owns the loop. `onVisibility` hears each change (true: hidden).
void RunBrowserFrameLoop(std::function<bool()> frame, std::function<void(bool hidden)> onVisibility = {});

// Whether the page is hidden (another tab, the phone's screen off, the app switcher).
bool PageHidden();

}  // namespace platform
