#pragma once
// NullAudioOutput: the output of headless runs. It has no clock of its own: at the end of every frame it mixes
// exactly that frame's samples (800 for a 1/60 s frame), so what a run sounds like is as deterministic as the
// run. While capturing it keeps every sample (tests read them; `--audio-out` writes them to a WAV file).
#include <vector>

#include "platform/audio/audio_output.h"

namespace platform {

class NullAudioOutput final : public AudioOutput {
public:
    bool Start(AudioSource& source) override;
    void Stop() override { m_Source = nullptr; }
    void EndFrame(double seconds) override;

    // From now on, keeps the samples of every frame (interleaved stereo at kAudioSampleRate).
    void StartCapture() { m_Capturing = true; }
    bool Capturing() const { return m_Capturing; }
    const std::vector<float>& Captured() const { return m_Captured; }

private:
    AudioSource* m_Source = nullptr;
    bool m_Capturing = false;
    std::vector<float> m_Scratch;
    std::vector<float> m_Captured;
};

}  // namespace platform
