/*
 * Measures the peak and RMS of samples in one pass and converts amplitudes to decibels.
 */
#include "platform/audio/sound_levels.h"

#include <algorithm>
#include <cmath>

namespace platform {

// An amplitude of 1e-10 is exactly -200 dB, so the floor meets the curve without a jump.
float ToDecibels(float amplitude) { return amplitude > 1e-10f ? 20.0f * std::log10(amplitude) : -200.0f; }

float SoundLevels::PeakDecibels() const { return ToDecibels(peak); }
float SoundLevels::RmsDecibels() const { return ToDecibels(rms); }

SoundLevels MeasureLevels(std::span<const float> samples) {
    SoundLevels levels;
    if (samples.empty()) return levels;
    // Summed in double to limit rounding over long stretches.
    double sum = 0;
    for (float sample : samples) {
        levels.peak = std::max(levels.peak, std::abs(sample));
        sum += static_cast<double>(sample) * sample;
    }
    levels.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    return levels;
}

}  // namespace platform
