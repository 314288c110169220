/*
 * Decodes a whole stream to 16-bit samples through stb_vorbis, then copies them as floats and
 * frees the library's buffer.
 */
#include "platform/audio/ogg_vorbis_file.h"

#include <cstdlib>
#include <limits>
#include <string>

// Declarations only: the decoder itself is in the distribution's libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {

DecodedAudio DecodeOggVorbis(std::span<const std::uint8_t> bytes) {
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw AudioFileError("is too large");
    int channels = 0;
    int sampleRate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate,
                                                &output);
    if (frames < 0 || !output) {
        std::free(output);
        throw AudioFileError("is not an Ogg Vorbis stream that can be decoded");
    }
    DecodedAudio decoded;
    decoded.sampleRate = sampleRate;
    decoded.channels = channels;
    // Frames are counted per channel: 1000 stereo frames hold 2000 values.
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    decoded.samples.resize(count);
    // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
    for (std::size_t index = 0; index < count; ++index)
        decoded.samples[index] = static_cast<float>(output[index]) / 32768.0f;
    std::free(output);
    return decoded;
}

}  // namespace platform
