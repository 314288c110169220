#pragma once
// Levels of a stretch of samples, for checking what the mixer made (tests, `--audio-out` reports): the peak and
// the RMS over every channel, in amplitude and in dBFS (0 dBFS is full scale).
#include <span>

namespace platform {

struct SoundLevels {
    float peak = 0;
    float rms = 0;
    float PeakDecibels() const;
    float RmsDecibels() const;
};

SoundLevels MeasureLevels(std::span<const float> samples);
// 20 log10(amplitude); -inf dB for silence reads as -200.
float ToDecibels(float amplitude);

}  // namespace platform
