#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_format.h"

namespace platform {
namespace {

// One-pole coefficients for time constants at the mix rate: 1 - exp(-1 / (seconds * rate)).
constexpr float kAttack = 0.0206f;    // 1 ms
constexpr float kRelease = 0.00014f;  // 150 ms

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
    for (int frame = 0; frame < frames; ++frame) {
        float& left = interleaved[2 * frame];
        float& right = interleaved[2 * frame + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        const float wanted = peak > kThreshold ? kThreshold / peak : 1.0f;
        gain += (wanted - gain) * (wanted < gain ? kAttack : kRelease);
        left = SoftClip(left * gain);
        right = SoftClip(right * gain);
    }
    m_Gain = gain;
}

}  // namespace platform
