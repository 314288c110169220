/*
 * Turns WAV bytes into interleaved float samples and back. Decoding walks the chunk list once,
 * taking the format and the sample bytes in whichever order they come, and checks the combination
 * only afterwards, so the sample loop can rely on a supported bit depth and channel count.
 * Encoding builds the header and samples in memory and hands the result to one atomic write.
 * Integers are put together and taken apart byte by byte, so host byte order and input alignment
 * do not matter to them.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/file_io.h"

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The casts come before the shifts because a byte promotes to a signed int, where a high byte
// shifted by 24 would reach the sign bit. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t Read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Relies on DecodeWav's checks: the default case takes whatever is not 8, 16 or 24 bits as 32 and
// reads four bytes.
float DecodeSample(const std::uint8_t* at, const Format& format) {
    switch (format.bits) {
        case 8:
            // Byte 0 gives -1, 128 gives 0 and 255 gives about 0.992.
            return (static_cast<float>(at[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            // Going through the signed type first makes 0x8000 come out as exactly -1.
            return static_cast<float>(static_cast<std::int16_t>(Read16(at))) / 32768.0f;
        case 24: {
            // Into the top three bytes of a 32-bit word, then an arithmetic shift brings the sign down.
            const auto word = static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) << 8 |
                                                        static_cast<std::uint32_t>(at[1]) << 16 |
                                                        static_cast<std::uint32_t>(at[2]) << 24);
            return static_cast<float>(word >> 8) / 8388608.0f;
        }
        default:
            if (format.tag == kFormatFloat) {
                float value;
                std::memcpy(&value, at, sizeof value);
                // clamp would let a NaN through, so non-finite values become silence first.
                return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
            }
            // Divided as double because a float holds only 24 significant bits; the value is
            // rounded once, at the end.
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(Read32(at))) / 2147483648.0);
    }
}

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes) {
    // The size field in bytes 4 to 7 is not used; the walk is bounded by the real length of
    // `bytes`.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw AudioFileError("is not a RIFF/WAVE file");
    Format format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // A chunk starts with a 4-byte id and a 4-byte length, so fewer than 8 remaining bytes end the
    // walk. Unknown chunks are stepped over, and a repeated format or data chunk replaces the
    // earlier one.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t length = Read32(chunk + 4);
        const std::size_t body = at + 8;
        // Cannot wrap below zero: the loop condition guarantees that `body` is within the input.
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > available) throw AudioFileError("has a format chunk that is cut short");
            format.tag = Read16(chunk + 8);
            format.channels = Read16(chunk + 10);
            format.sampleRate = static_cast<int>(Read32(chunk + 12));
            format.bits = Read16(chunk + 22);
            // The extensible layout keeps the real tag in the first two bytes of its sub-format
            // id, 24 bytes into the body, hence the minimum of 26.
            if (format.tag == kFormatExtensible && length >= 26) format.tag = Read16(chunk + 8 + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A writer that never came back to fill in the length leaves it too long: read what is there.
            data = bytes.subspan(body, std::min<std::size_t>(length, available));
            haveData = true;
        }
        at = body + length + (length & 1u);  // chunks are padded to an even length
    }
    if (!haveFormat) throw AudioFileError("has no format chunk");
    if (!haveData) throw AudioFileError("has no data chunk");
    // Passing these checks also means `bits` is at least 8, so the division by `sampleBytes` below
    // is never by zero.
    const bool pcm = format.tag == kFormatPcm &&
                     (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.tag == kFormatFloat && format.bits == 32;
    if (!pcm && !floating)
        throw AudioFileError("has an unsupported sample format " + std::to_string(format.tag) + " with " +
                             std::to_string(format.bits) + " bits (expected PCM 8/16/24/32 or 32-bit float)");
    if (format.channels < 1 || format.channels > 2)
        throw AudioFileError("has " + std::to_string(format.channels) + " channels (expected 1 or 2)");
    if (format.sampleRate < 8000 || format.sampleRate > 192000)
        throw AudioFileError("has a sample rate of " + std::to_string(format.sampleRate) +
                             " Hz (expected 8000 to 192000)");

    const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo give 10 / 2 / 2 *
    // 2 = 4 samples, and the last 2 bytes are ignored.
    const std::size_t count = data.size() / sampleBytes / static_cast<std::size_t>(format.channels) *
                              static_cast<std::size_t>(format.channels);
    DecodedAudio decoded;
    decoded.sampleRate = format.sampleRate;
    decoded.channels = format.channels;
    decoded.samples.resize(count);
    for (std::size_t index = 0; index < count; ++index)
        decoded.samples[index] = DecodeSample(data.data() + index * sampleBytes, format);
    return decoded;
}

void WriteWav16(const std::filesystem::path& file, std::span<const float> interleaved, int sampleRate, int channels) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with its
    // header, 8 for the data header, then the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float sample : interleaved) {
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767 and -1 gives -32767.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    try {
        WriteFileAtomically(file, out);  // a failed write keeps what was there
    } catch (const FileError& error) {
        throw AudioFileError(std::string("cannot write ") + error.what());
    }
}

}  // namespace platform
