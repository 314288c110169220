#pragma once
// PcmBuffer: a sound's samples as the mixer plays them, 16-bit at kAudioSampleRate, mono or stereo
// (interleaved). Sounds are made in float (sample_buffer.h) and kept in 16 bits, half the memory: the music loop
// alone is nearly 2 MB smaller, and the step of 1/32768 (-90 dBFS) is far below what a phone's speaker or a
// listener can tell apart.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_format.h"
#include "platform/audio/sample_buffer.h"

namespace platform {

// Leaves new elements unset, so that sizing a buffer that is about to be filled writes nothing (and a large one
// becomes resident only as it is filled).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
};

struct PcmBuffer {
    static constexpr float kScale = 1.0f / 32768.0f;  // a sample's value is its integer times this

    int channels = 1;                                                        // 1 or 2
    std::vector<std::int16_t, UninitializedAllocator<std::int16_t>> samples;  // Frames() * channels values

    // Rounds every sample to the nearest step; values beyond [-1, 1) are held at the ends.
    static PcmBuffer From(const SampleBuffer& buffer);
    // The same, giving the float samples' memory back as they are converted, so a long sound (the music loop is
    // 3.7 MB in float) is never resident in both forms at once while it loads.
    static PcmBuffer From(SampleBuffer&& buffer);

    float Value(std::size_t index) const { return static_cast<float>(samples[index]) * kScale; }
    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / kAudioSampleRate; }
    bool Empty() const { return samples.empty(); }
};

}  // namespace platform
