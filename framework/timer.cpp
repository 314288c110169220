#include "framework/timer.h"

#include "platform/core/screen.h"
#include "platform/core/time.h"

namespace Engine {

void Timer::Initialize() {
    // The physics step is reset with the scale: after a PauseGame() in an earlier scene it would stay 0 and
    // physics would never run again.
    SetTimeScale(1.0f);
    s_DefaultScale = 1.0f;
    platform::Screen::SetSleepEnabled(false);
}

void Timer::PauseGame() {
    platform::Time::SetTimeScale(0.0f);
    platform::Time::SetFixedDeltaTime(0.0f);
}

void Timer::PauseSlow() {
    platform::Time::SetTimeScale(0.0001f);
    platform::Time::SetFixedDeltaTime(0.000002f);
}

void Timer::SetTimeScale(float scale) {
    platform::Time::SetTimeScale(scale);
    platform::Time::SetFixedDeltaTime(kFixedStepAtScaleOne * scale);
}

void Timer::ContinueGame() { SetTimeScale(s_DefaultScale); }

}  // namespace Engine
