#pragma once
// SampleBuffer: a sound's samples at kAudioSampleRate, mono or stereo (interleaved), in float while the sound is
// made (decoded, resampled or synthesised) when it loads; it is then kept in 16 bits (pcm_buffer.h).
#include <cstddef>
#include <vector>

#include "platform/audio/audio_format.h"

namespace platform {

struct SampleBuffer {
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // Frames() * channels values

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / kAudioSampleRate; }
    bool Empty() const { return samples.empty(); }
};

}  // namespace platform
