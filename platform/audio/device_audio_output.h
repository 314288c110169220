#pragma once
// DeviceAudioOutput: the desktop output, through the device seam (WindowBackend::OpenAudio). The device pulls
// samples from its own thread; the frame does nothing here.
#include "platform/audio/audio_output.h"

namespace platform {

class WindowBackend;

class DeviceAudioOutput final : public AudioOutput {
public:
    explicit DeviceAudioOutput(WindowBackend& backend) : m_Backend(backend) {}
    ~DeviceAudioOutput() override { Stop(); }

    bool Start(AudioSource& source) override;
    void Stop() override;
    void EndFrame(double) override {}

private:
    WindowBackend& m_Backend;
    bool m_Open = false;
};

}  // namespace platform
