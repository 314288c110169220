/*
 * Advances the shared game time once per frame and measures real frame lengths with a monotonic
 * clock.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <chrono>

namespace platform {

void Time::SetTimeScale(float scale) { s_TimeScale = std::max(0.0f, scale); }
void Time::SetFixedDeltaTime(float seconds) { s_FixedDeltaTime = std::max(0.0f, seconds); }

void Time::BeginFrame(float unscaledDelta) {
    s_UnscaledDeltaTime = unscaledDelta;
    // Uses the scale as it stands now; a change during the frame counts from the next BeginFrame.
    // At scale 0.5, a 0.02 s frame adds 0.01 s of game time.
    s_DeltaTime = unscaledDelta * s_TimeScale;
    s_UnscaledTime += unscaledDelta;
    s_GameTime += s_DeltaTime;
    ++s_FrameCount;
}

void Time::Reset() {
    s_TimeScale = 1.0f;
    s_FixedDeltaTime = 0.02f;
    s_GameTime = 0;
    s_UnscaledTime = 0;
    s_DeltaTime = 0;
    s_UnscaledDeltaTime = 0;
    s_FrameCount = 0;
    s_InFixedStep = false;
}

float RealClock::NextFrameSeconds() {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    // Negative means no earlier call to measure from, so one nominal frame is returned.
    if (m_LastNanoseconds < 0) {
        m_LastNanoseconds = now;
        return 1.0f / 60.0f;
    }
    const float seconds = static_cast<float>(now - m_LastNanoseconds) * 1e-9f;
    m_LastNanoseconds = now;
    return seconds;
}

}  // namespace platform
