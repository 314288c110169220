/*
 * Loads a .wav or .ogg file whole and brings it to the mixer's rate. LoadSoundFile reads the bytes
 * under a size cap, picks the decoder by extension, checks the length and passes the result to
 * ConvertToMixRate. The AudioFileError texts thrown here have no subject, as in "does not exist",
 * so that the caller can put the file's name in front.
 */
#include "platform/audio/sound_file.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/ogg_vorbis_file.h"
#include "platform/audio/wav_file.h"
#include "platform/core/file_io.h"

namespace platform {
namespace {
// No shipped sound comes near it; 30 s of 48 kHz stereo 16-bit PCM is under 6 MB.
constexpr std::size_t kMaximumSoundFileBytes = 32u << 20;
}  // namespace

SampleBuffer ConvertToMixRate(const DecodedAudio& decoded) {
    if (decoded.channels < 1 || decoded.channels > 2)
        throw AudioFileError(fmt::format("has {} channels (expected 1 or 2)", decoded.channels));
    SampleBuffer buffer;
    buffer.channels = decoded.channels;
    const std::size_t channels = static_cast<std::size_t>(decoded.channels);
    const std::size_t frames = decoded.samples.size() / channels;
    // No resampling is needed here. Only whole frames are copied: 7 stereo values make 3 frames,
    // so 6 values are kept.
    if (decoded.sampleRate == kAudioSampleRate || frames == 0) {
        buffer.samples.assign(decoded.samples.begin(), decoded.samples.begin() + static_cast<long>(frames * channels));
        return buffer;
    }
    // Source frames per output frame. At half the mix rate step is 0.5, so 100 frames become 200,
    // and output frame 3 reads position 1.5, midway between source frames 1 and 2.
    const double step = static_cast<double>(decoded.sampleRate) / kAudioSampleRate;
    const std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    buffer.samples.resize(outFrames * channels);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double source = static_cast<double>(frame) * step;
        const std::size_t first = static_cast<std::size_t>(source);
        // The last source frame has no successor and is blended with itself: in that example
        // output frame 199 reads 99.5, and frame 100 does not exist.
        const std::size_t second = first + 1 < frames ? first + 1 : first;
        const float weight = static_cast<float>(source - static_cast<double>(first));
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const float a = decoded.samples[first * channels + channel];
            const float b = decoded.samples[second * channels + channel];
            buffer.samples[frame * channels + channel] = a + (b - a) * weight;
        }
    }
    return buffer;
}

SampleBuffer LoadSoundFile(const std::filesystem::path& file, double maximumSeconds) {
    FileReadResult read = ReadWholeFile(file, kMaximumSoundFileBytes);
    if (read.status == FileReadResult::Status::Missing) throw AudioFileError("does not exist");
    if (read.status == FileReadResult::Status::Failed) throw AudioFileError("cannot be read (" + read.error + ")");
    const std::vector<std::uint8_t> bytes(read.contents.begin(), read.contents.end());
    const std::string extension = file.extension().string();
    DecodedAudio decoded;
    if (extension == ".wav")
        decoded = DecodeWav(bytes);
    else if (extension == ".ogg")
        decoded = DecodeOggVorbis(bytes);
    else
        throw AudioFileError("is neither .wav nor .ogg");
    // Samples are interleaved, so 96000 stereo values at 48000 Hz last 1 s. The guard keeps a zero
    // channel count or rate out of the division.
    const double seconds = decoded.channels > 0 && decoded.sampleRate > 0
                               ? static_cast<double>(decoded.samples.size()) / decoded.channels / decoded.sampleRate
                               : 0.0;
    // Checked before conversion, so an overlong file is never resampled.
    if (seconds > maximumSeconds)
        throw AudioFileError(fmt::format("lasts {:.1f} s, longer than the {:g} s a sound may last", seconds,
                                         maximumSeconds));
    if (decoded.samples.empty()) throw AudioFileError("holds no samples");
    return ConvertToMixRate(decoded);
}

}  // namespace platform
