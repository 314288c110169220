#pragma once
// Sound files as the mixer wants them: a .wav or .ogg file read whole, converted to kAudioSampleRate (linear
// interpolation: sound effects, not mastering) and kept mono or stereo as it was.
#include <filesystem>

#include "platform/audio/decoded_audio.h"
#include "platform/audio/sample_buffer.h"

namespace platform {

// Throws AudioFileError with the reason (cannot be read, unknown kind, broken, longer than `maximumSeconds`).
SampleBuffer LoadSoundFile(const std::filesystem::path& file, double maximumSeconds);

// `decoded` at kAudioSampleRate (mono and stereo only).
SampleBuffer ConvertToMixRate(const DecodedAudio& decoded);

}  // namespace platform
