#pragma once
// Ogg Vorbis files, decoded whole when the sound loads (the distribution's stb_vorbis).
#include <cstdint>
#include <span>

#include "platform/audio/decoded_audio.h"

namespace platform {

// Throws AudioFileError when the bytes are not a Vorbis stream it can decode.
DecodedAudio DecodeOggVorbis(std::span<const std::uint8_t> bytes);

}  // namespace platform
