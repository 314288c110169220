#include "platform/audio/pcm_buffer.h"

#include <algorithm>
#include <cmath>

namespace platform {

PcmBuffer PcmBuffer::From(const SampleBuffer& buffer) {
    PcmBuffer pcm;
    pcm.channels = buffer.channels;
    pcm.samples.resize(buffer.samples.size());
    std::transform(buffer.samples.begin(), buffer.samples.end(), pcm.samples.begin(), [](float sample) {
        const long step = std::lround(static_cast<double>(sample) * 32768.0);
        return static_cast<std::int16_t>(std::clamp(step, -32768L, 32767L));
    });
    return pcm;
}

}  // namespace platform
