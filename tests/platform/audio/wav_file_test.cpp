// WAV files: what the game writes (16-bit) reads back the same to the step; the common kinds of files decode to
// the right values; files at other rates come to the mix rate at their own length; broken files say what is
// wrong.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/sound_file.h"
#include "platform/audio/wav_file.h"
#include "tests/support/engine_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the lowest `bytes` bytes of the value, low byte first as WAV requires: 22050 is 0x5622
// and goes out as 0x22, 0x56. Higher bytes are dropped, so the value has to fit.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) out.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
}

// A WAV file by hand: format tag, channels, rate, bits, and the data chunk's bytes.
Bytes MakeWav(std::uint16_t tag, int channels, int rate, int bits, const Bytes& data) {
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the data.
    Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    for (char letter : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(letter));
    // The size of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put(out, 16, 4);
    Put(out, tag, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 24-bit mono at 22050 gives 66150 and 3.
    Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    for (char letter : std::string("data")) out.push_back(static_cast<std::uint8_t>(letter));
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    // No padding is added, though RIFF pads chunks of odd length, so callers pass an even number
    // of bytes.
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The whole file as bytes, since DecodeWav takes contents and not a path. A file that cannot be
// opened gives an empty result, which the size check in the test catches.
Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

TEST(WavFileTest, WhatIsWrittenReadsBackToTheNearestStep) {
    gripling::test::TemporaryDirectory folder;
    const auto file = folder.Path() / "out.wav";
    const std::vector<float> written = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.25f, -0.25f};  // 2.0 is clamped
    platform::WriteWav16(file, written, 48000, 2);
    const Bytes bytes = ReadFile(file);
    // A 44-byte header and two bytes a sample: eight samples, four stereo frames, make 60 bytes.
    ASSERT_EQ(bytes.size(), 44u + written.size() * 2);
    const platform::DecodedAudio decoded = platform::DecodeWav(bytes);
    EXPECT_EQ(decoded.sampleRate, 48000);
    EXPECT_EQ(decoded.channels, 2);
    // The loop below indexes both lists, so their sizes must agree first.
    ASSERT_EQ(decoded.samples.size(), written.size());
    for (std::size_t index = 0; index < written.size(); ++index)
        EXPECT_NEAR(decoded.samples[index], std::clamp(written[index], -1.0f, 1.0f), 1.0f / 32767.0f) << index;
}

TEST(WavFileTest, CommonSampleFormatsDecodeToTheirValues) {
    struct Case {
        const char* name;
        std::uint16_t tag;
        int bits;
        Bytes data;  // two samples: the largest positive and the most negative (or -0.5 for float)
        float first, second;
    };
    // The float case takes its bytes from memory as they lie, which matches the file's order on a
    // little-endian machine.
    Bytes floats(8);
    const float pair[2] = {0.75f, -0.5f};
    std::memcpy(floats.data(), pair, 8);
    // Integer formats are divided by half their range, so the lowest value is exactly -1 and the
    // highest falls one step short. For 32 bits that step is too fine for a float, and the highest
    // rounds to 1.0.
    const Case cases[] = {
        {"8-bit (unsigned)", 1, 8, {0xFF, 0x00}, 127.0f / 128.0f, -1.0f},
        {"16-bit", 1, 16, {0xFF, 0x7F, 0x00, 0x80}, 32767.0f / 32768.0f, -1.0f},
        {"24-bit", 1, 24, {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80}, 8388607.0f / 8388608.0f, -1.0f},
        {"32-bit", 1, 32, {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80}, 1.0f, -1.0f},
        {"32-bit float", 3, 32, floats, 0.75f, -0.5f},
    };
    for (const Case& format : cases) {
        SCOPED_TRACE(format.name);
        // The rate is not the mix rate, yet two samples must come back: decoding alone does not
        // resample.
        const auto decoded = platform::DecodeWav(MakeWav(format.tag, 1, 22050, format.bits, format.data));
        ASSERT_EQ(decoded.samples.size(), 2u);
        EXPECT_NEAR(decoded.samples[0], format.first, 1e-6f);
        EXPECT_NEAR(decoded.samples[1], format.second, 1e-6f);
    }
}

TEST(WavFileTest, OtherRatesComeToTheMixRateAtTheirOwnLength) {
    // A ramp makes interpolation easy to check, since the value between two frames is known
    // exactly.
    platform::DecodedAudio half;
    half.sampleRate = 24000;
    half.channels = 1;
    for (int frame = 0; frame < 24000; ++frame) half.samples.push_back(static_cast<float>(frame) / 24000.0f);  // a ramp
    const platform::SampleBuffer converted = platform::ConvertToMixRate(half);
    ASSERT_EQ(converted.Frames(), 48000u);
    EXPECT_NEAR(converted.Seconds(), 1.0, 1e-9);
    // Output frame 1001 lies at source frame 500.5, halfway between 500/24000 and 501/24000, which
    // is 1001/48000. Repeating the nearest frame would miss by far more than the tolerance.
    EXPECT_NEAR(converted.samples[1001], 1001.0f / 48000.0f, 1e-6f) << "in between, interpolated";
}

TEST(WavFileTest, BrokenFilesSayWhatIsWrong) {
    gripling::test::TemporaryDirectory folder;
    // Returns the path so the table can create its files in place. The stream closes at the end of
    // its statement, before anything reads the file.
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(folder.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder.Path() / name;
    };
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* reason;
    };
    // Building the table writes the files, all but the first, which has to be missing. The long
    // one holds 24000 one-byte samples at 8000 a second, so 3 s; the six-channel one has two whole
    // frames, so only its channel count is at odds.
    const Case cases[] = {
        {"missing", folder.Path() / "none.wav", "does not exist"},
        {"not a WAV", write("text.wav", Bytes{'h', 'e', 'l', 'l', 'o'}), "is not a RIFF/WAVE file"},
        {"compressed", write("adpcm.wav", MakeWav(2, 1, 22050, 4, Bytes(16))), "unsupported sample format 2"},
        {"surround", write("six.wav", MakeWav(1, 6, 48000, 16, Bytes(24))), "has 6 channels (expected 1 or 2)"},
        {"not Vorbis", write("text.ogg", Bytes{'O', 'g', 'g', 'S', 0, 1, 2}), "is not an Ogg Vorbis stream"},
        {"another kind", write("sound.mp3", Bytes{1, 2, 3}), "is neither .wav nor .ogg"},
        {"too long", write("long.wav", MakeWav(1, 1, 8000, 8, Bytes(8000 * 3, 128))),
         "lasts 3.0 s, longer than the 2 s"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        try {
            // The limit of 2 s is what the long file breaks; the others fail for their own
            // reasons.
            platform::LoadSoundFile(broken.file, 2.0);
            ADD_FAILURE() << "loaded";
        } catch (const platform::AudioFileError& error) {
            EXPECT_NE(std::string(error.what()).find(broken.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
