/*
 * Renders each frame's samples on the calling thread, into the growing capture or a reused scratch
 * buffer.
 */
#include "platform/audio/null_audio_output.h"

#include <cmath>

#include "platform/audio/audio_format.h"

namespace platform {

bool NullAudioOutput::Start(AudioSource& source) {
    m_Source = &source;
    return true;
}

void NullAudioOutput::EndFrame(double seconds) {
    // The negated test also turns away NaN.
    if (!m_Source || !(seconds > 0)) return;
    const int frames = static_cast<int>(std::lround(seconds * kAudioSampleRate));
    float* into = nullptr;
    if (m_Capturing) {
        const std::size_t at = m_Captured.size();
        m_Captured.resize(at + static_cast<std::size_t>(frames) * kAudioChannels);
        // Taken after the resize, which may move the samples kept so far.
        into = m_Captured.data() + at;
    } else {
        m_Scratch.resize(static_cast<std::size_t>(frames) * kAudioChannels);
        into = m_Scratch.data();
    }
    m_Source->Render(into, frames);
}

}  // namespace platform
