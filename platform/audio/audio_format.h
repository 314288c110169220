#pragma once
// The one format the audio layer works in: 48 kHz, interleaved stereo, 32-bit float samples in [-1, 1] (sounds
// are kept in 16 bits between loading and mixing, pcm_buffer.h). Every sound is converted to this rate when it
// loads, so the mixer resamples only for pitch.
// 48000 / 60 = 800: a 1/60 s frame is a whole number of samples (headless runs mix frame by frame).
namespace platform {

constexpr int kAudioSampleRate = 48000;
constexpr int kAudioChannels = 2;

}  // namespace platform
