#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_format.h"

namespace platform {
namespace {

// One-pole coefficients for time constants at the mix rate: 1 - exp(-1 / (seconds * rate)).
constexpr float kAttack = 0.0206f;          // the gain comes down in about 1 ms
constexpr float kRelease = 0.000417f;       // and goes back up in about 50 ms
constexpr float kPeakHold = 1.0f - 0.000208f;  // the peak envelope falls back in about 100 ms

}  // namespace

float Limiter::SoftClip(float value) {
    const float magnitude = std::abs(value);
    if (magnitude <= kKnee) return value;
    const float over = (magnitude - kKnee) / (kCeiling - kKnee);
    const float shaped = kKnee + (kCeiling - kKnee) * over / (1.0f + over);
    return value < 0 ? -shaped : shaped;
}

void Limiter::Process(float* interleaved, int frames) {
    float gain = m_Gain;
    float envelope = m_Envelope;
    for (int frame = 0; frame < frames; ++frame) {
        float& left = interleaved[2 * frame];
        float& right = interleaved[2 * frame + 1];
        // The envelope jumps to a new peak and falls back slowly, so the gain aims at a steady level between the
        // peaks of a waveform instead of letting every peak through.
        envelope = std::max(std::max(std::abs(left), std::abs(right)), envelope * kPeakHold);
        const float wanted = envelope > kThreshold ? kThreshold / envelope : 1.0f;
        gain += (wanted - gain) * (wanted < gain ? kAttack : kRelease);
        left = SoftClip(left * gain);
        right = SoftClip(right * gain);
    }
    m_Gain = gain;
    m_Envelope = envelope;
}

}  // namespace platform
