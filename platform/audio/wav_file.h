#pragma once
// WAV files: reading the common kinds (PCM 8, 16, 24 and 32 bit, 32-bit float, mono or stereo) and writing
// 16-bit PCM (`--audio-out`). Our own small codec rather than the device's, so headless runs and a browser
// build read sounds the same way.
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/audio/decoded_audio.h"

namespace platform {

// Throws AudioFileError naming what is wrong ("not a RIFF/WAVE file", "unsupported sample format 2").
DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes);

// Writes interleaved float samples as 16-bit PCM (clamped to [-1, 1], rounded to the nearest step). Throws
// AudioFileError when the file cannot be written.
void WriteWav16(const std::filesystem::path& file, std::span<const float> interleaved, int sampleRate, int channels);

}  // namespace platform
