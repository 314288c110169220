#include "platform/audio/pcm_buffer.h"

#include <algorithm>
#include <cmath>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

constexpr std::size_t kBlockSamples = 64 * 1024;  // 256 KB of float

std::int16_t ToPcm(float sample) {
    const long step = std::lround(static_cast<double>(sample) * 32768.0);
    return static_cast<std::int16_t>(std::clamp(step, -32768L, 32767L));
}

// Gives the whole pages inside [from, to) back to the system. Their values are no longer needed: the pages read
// as zeros if touched again, and stay part of the allocation, which is freed as usual.
void ReleasePages(const float* from, const float* to) {
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(to) / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)from;
    (void)to;
#endif
}

}  // namespace

PcmBuffer PcmBuffer::From(const SampleBuffer& buffer) {
    PcmBuffer pcm;
    pcm.channels = buffer.channels;
    pcm.samples.resize(buffer.samples.size());
    std::transform(buffer.samples.begin(), buffer.samples.end(), pcm.samples.begin(), ToPcm);
    return pcm;
}

PcmBuffer PcmBuffer::From(SampleBuffer&& buffer) {
    PcmBuffer pcm;
    pcm.channels = buffer.channels;
    const std::size_t count = buffer.samples.size();
    pcm.samples.resize(count);
    const float* floats = buffer.samples.data();
    for (std::size_t start = 0; start < count; start += kBlockSamples) {
        const std::size_t end = std::min(count, start + kBlockSamples);
        std::transform(floats + start, floats + end, pcm.samples.begin() + static_cast<std::ptrdiff_t>(start), ToPcm);
        ReleasePages(floats, floats + end);
    }
    buffer.samples = {};
    return pcm;
}

}  // namespace platform
