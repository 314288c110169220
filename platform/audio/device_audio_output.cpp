/*
 * Gives the backend a callback that fills its buffers from the source, which is captured by
 * reference, and closes the device only if it opened.
 */
#include "platform/audio/device_audio_output.h"

#include "platform/audio/audio_format.h"
#include "platform/device/backend.h"

namespace platform {

bool DeviceAudioOutput::Start(AudioSource& source) {
    m_Open = m_Backend.OpenAudio(kAudioSampleRate, kAudioChannels,
                                 [&source](float* samples, int frames) { source.Render(samples, frames); });
    return m_Open;
}

void DeviceAudioOutput::Stop() {
    if (!m_Open) return;
    m_Backend.CloseAudio();
    m_Open = false;
}

}  // namespace platform
