#pragma once
// Where mixed samples go. The desktop output hands the mixer to the audio device (which pulls samples from its
// own thread); the null output of headless runs mixes each frame's samples at the end of the frame and can keep
// them for tests and `--audio-out`. A browser output would pull from an audio worklet the same way. No device
// types appear here.
namespace platform {

// What an output pulls samples from: fills `frames` interleaved stereo frames at kAudioSampleRate.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void Render(float* interleaved, int frames) = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts taking samples from `source`. False when there is nothing to play on (no device).
    virtual bool Start(AudioSource& source) = 0;
    // Stops for good: once it returns, `source` is never called again.
    virtual void Stop() = 0;
    // The end of a frame that lasted `seconds`: an output without a clock of its own mixes the frame now.
    virtual void EndFrame(double seconds) = 0;
};

}  // namespace platform
