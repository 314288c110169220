/*
 * Smooths the real frame time into one running value and turns it into text for the GUI pass.
 * Update feeds deltaTime, and Text derives both figures from it, so the milliseconds and the rate
 * agree.
 */
#include "debug/fps_display.h"

#include <cmath>

#include <fmt/format.h>

#include "debug/gui_display.h"
#include "platform/content/type_builder.h"
#include "platform/core/time.h"

namespace Engine::ScreenDebug {

void FPSDisplay::Reflect(platform::TypeBuilder<FPSDisplay>&) {}

namespace {
// Halves round away from zero (16.25 shows 16.3), whatever the formatter would do with the binary value.
double RoundToDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}
}  // namespace

// Each frame closes a tenth of the gap: at a steady 20 ms the value goes 0, 2, 3.8, 5.42 ms.
void FPSDisplay::Update() { deltaTime += (platform::Time::UnscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplay::Text() const {
    const double milliseconds = static_cast<double>(deltaTime) * 1000.0;
    const double framesPerSecond = 1.0 / static_cast<double>(deltaTime);
    return fmt::format("{:.1f} ms ({:.0f} fps)", RoundToDecimals(milliseconds, 1),
                       RoundToDecimals(framesPerSecond, 0));
}

void FPSDisplay::OnGUI() { GUIDisplay::MakeLabel(Text(), 0, GUIDisplay::kBlue); }

}  // namespace Engine::ScreenDebug
