// Every shipped sound loads without an error line and sits at a sensible level: effects peak under -3 dBFS
// (several can meet without the limiter working hard) and are clearly audible; music sits near -20 dBFS RMS
// and loops without a seam.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/sound.h"
#include "platform/audio/sound_levels.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Sound;

// Fixture for checks on the game's real content. The asset database is only reached through
// Current(), so a test calls StartEngine before LoadAllSounds.
class ShippedSoundsTest : public gripling::test::EngineTest {
protected:
    std::vector<Sound*> LoadAllSounds() {
        std::vector<Sound*> sounds;
        // The database hands back plain Object pointers, so each is cast down to reach the
        // samples, gain and bus.
        for (platform::Object* object : platform::AssetDatabase::Current().LoadAllOfType("Sound"))
            sounds.push_back(dynamic_cast<Sound*>(object));
        return sounds;
    }
};

// The largest step between neighbouring frames of one channel, over the sound and across its loop point.
struct Steps {
    float inside = 0;
    float acrossLoop = 0;
};
// Samples are interleaved, so neighbours of one channel lie `channels` entries apart. The buffer
// needs at least one frame, because frames - 1 is unsigned.
Steps LargestSteps(const platform::PcmBuffer& buffer) {
    Steps steps;
    const std::size_t channels = static_cast<std::size_t>(buffer.channels);
    const std::size_t frames = buffer.Frames();
    for (std::size_t channel = 0; channel < channels; ++channel) {
        for (std::size_t frame = 1; frame < frames; ++frame)
            steps.inside = std::max(steps.inside, std::abs(buffer.Value(frame * channels + channel) -
                                                           buffer.Value((frame - 1) * channels + channel)));
        // The loop plays the first frame right after the last. With 2 channels and 4 frames,
        // channel 1 compares entry 1 with entry 7.
        steps.acrossLoop = std::max(steps.acrossLoop, std::abs(buffer.Value(channel) -
                                                               buffer.Value((frames - 1) * channels + channel)));
    }
    return steps;
}

// MeasureLevels works on floats, so the 16-bit steps are turned back first.
std::vector<float> Values(const platform::PcmBuffer& buffer) {
    std::vector<float> values(buffer.samples.size());
    for (std::size_t index = 0; index < values.size(); ++index) values[index] = buffer.Value(index);
    return values;
}

TEST_F(ShippedSoundsTest, EverySoundLoadsAndSitsAtASensibleLevel) {
    // Capturing starts before the engine does, so errors logged while starting or loading are seen
    // too.
    platform::log::Capture log;
    StartEngine(GameContentPath());
    const std::vector<Sound*> sounds = LoadAllSounds();
    // Guards the loop below, which would pass on an empty list.
    ASSERT_GE(sounds.size(), 20u);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, platform::log::Level::Error) << line.text;
    int music = 0;
    for (Sound* sound : sounds) {
        SCOPED_TRACE(sound->Name());
        ASSERT_NE(sound->Samples(), nullptr);
        platform::SoundLevels levels = platform::MeasureLevels(Values(*sound->Samples()));
        // Gain scales peak and RMS alike, so it can be applied after measuring: a peak of 0.8 at
        // gain 0.5 becomes 0.4, about -8 dBFS.
        levels.peak *= sound->Gain();
        levels.rms *= sound->Gain();
        SCOPED_TRACE("peak " + std::to_string(levels.PeakDecibels()) + " dBFS, rms " +
                     std::to_string(levels.RmsDecibels()) + " dBFS");
        if (sound->Bus() == platform::AudioBus::Music) {
            ++music;
            EXPECT_TRUE(sound->Loops());
            EXPECT_NEAR(levels.RmsDecibels(), -20.0f, 3.0f);
            EXPECT_LT(levels.PeakDecibels(), -3.0f);
            const Steps steps = LargestSteps(*sound->Samples());
            // The sound is its own yardstick: bright music has large steps anyway, so the wrap
            // only has to be no larger than the largest step within.
            EXPECT_LE(steps.acrossLoop, steps.inside) << "the loop point is no jump";
        } else {
            EXPECT_LT(levels.PeakDecibels(), -3.0f);
            EXPECT_GT(levels.PeakDecibels(), -20.0f);
            EXPECT_LT(sound->Samples()->Seconds(), 3.0) << "effects are short";
        }
    }
    // Without a music sound the checks on looping and RMS would never have run.
    EXPECT_GE(music, 1);
}

}  // namespace
