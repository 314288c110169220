// Sounds are kept in 16 bits: each float becomes the nearest step of 1/32768, values beyond full scale are held
// at its ends, and the channel count and frame count carry over; a buffer handed over whole is converted the
// same way across all of its length, and its float samples are gone afterwards.
#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "platform/audio/pcm_buffer.h"

namespace {

TEST(PcmBufferTest, SamplesRoundToTheNearestStepAndHoldAtFullScale) {
    struct Case {
        const char* name;
        float value;
        std::int16_t stored;
    };
    const Case cases[] = {
        {"silence", 0.0f, 0},
        {"half", 0.5f, 16384},
        {"minus a quarter", -0.25f, -8192},
        {"just under three steps and a half", 3.4f / 32768, 3},
        {"just over three steps and a half", 3.6f / 32768, 4},
        {"full scale down", -1.0f, -32768},
        {"full scale up, one step short", 1.0f, 32767},
        {"beyond full scale", 1.5f, 32767},
        {"beyond full scale down", -3.0f, -32768},
    };
    platform::SampleBuffer floats;
    floats.channels = 1;
    for (const Case& sample : cases) floats.samples.push_back(sample.value);
    const platform::PcmBuffer pcm = platform::PcmBuffer::From(floats);
    ASSERT_EQ(pcm.samples.size(), std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_EQ(pcm.samples[index], cases[index].stored);
        EXPECT_FLOAT_EQ(pcm.Value(index), static_cast<float>(cases[index].stored) / 32768.0f);
    }
}

TEST(PcmBufferTest, ChannelsAndLengthCarryOver) {
    platform::SampleBuffer stereo;
    stereo.channels = 2;
    stereo.samples.assign(2 * 4800, 0.25f);  // a tenth of a second
    const platform::PcmBuffer pcm = platform::PcmBuffer::From(stereo);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.Frames(), 4800u);
    EXPECT_DOUBLE_EQ(pcm.Seconds(), 0.1);
    EXPECT_FALSE(pcm.Empty());
    EXPECT_TRUE(platform::PcmBuffer::From(platform::SampleBuffer{}).Empty());
}

TEST(PcmBufferTest, ABufferHandedOverWholeConvertsEverySampleAndLetsTheFloatsGo) {
    // Over four seconds of stereo, every 16-bit value in turn (each exact in float), so any sample converted
    // out of place or left out shows.
    constexpr std::size_t kCount = 400000;
    platform::SampleBuffer floats;
    floats.channels = 2;
    for (std::size_t index = 0; index < kCount; ++index)
        floats.samples.push_back(static_cast<float>(static_cast<int>(index % 65536) - 32768) / 32768.0f);
    const platform::PcmBuffer pcm = platform::PcmBuffer::From(std::move(floats));
    EXPECT_TRUE(floats.samples.empty());
    EXPECT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.samples.size(), kCount);
    std::size_t wrong = 0;
    for (std::size_t index = 0; index < kCount; ++index)
        wrong += pcm.samples[index] != static_cast<int>(index % 65536) - 32768;
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
