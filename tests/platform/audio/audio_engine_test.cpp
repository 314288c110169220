// The audio system in a headless engine: each frame mixes exactly its own samples; muting silences effects
// and music at once and un-muting brings the music back; the music volume scales the music alone; a burst of
// fifty sounds in one frame stays below full scale; an engine without the audio library plays nothing quietly.
#include <span>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr std::size_t kFrameSamples = 800 * 2;

class AudioEngineTest : public gripling::test::EngineTest {
protected:
    // The sandbox (its music starts at once), capturing from the first frame.
    void LoadSandbox() {
        StartEngine(GameContentPath());
        audio().StartCapture();
        LoadScene("Sandbox");
    }
    platform::AudioSystem& audio() { return *platform::AudioSystem::Find(); }
    // Levels of the frames mixed since `fromFrame`.
    platform::SoundLevels Since(std::size_t fromFrame) {
        return platform::MeasureLevels(std::span<const float>(audio().Captured()).subspan(fromFrame * kFrameSamples));
    }
    std::size_t FramesMixed() { return audio().Captured().size() / kFrameSamples; }
};

TEST_F(AudioEngineTest, EveryFrameMixesExactlyItsOwnSamples) {
    LoadSandbox();
    Step(7);
    EXPECT_EQ(audio().Captured().size(), 7 * kFrameSamples);
    Step(53);
    EXPECT_EQ(audio().Captured().size(), 60 * kFrameSamples) << "one second, 48000 frames";
}

TEST_F(AudioEngineTest, MutingSilencesEverythingAtOnceAndUnmutingBringsTheMusicBack) {
    LoadSandbox();
    platform::Audio::SetMuted(true);
    for (int frame = 0; frame < 120; ++frame) {
        platform::Audio::Play("SoundCoin");
        Step();
    }
    EXPECT_EQ(platform::MeasureLevels(audio().Captured()).peak, 0.0f) << "muted from the start: silence";

    platform::Audio::SetMuted(false);
    StepSeconds(2);  // the music fades back in
    const std::size_t music = FramesMixed();
    StepSeconds(1);
    EXPECT_NEAR(Since(music).RmsDecibels(), -20.0f, 4.0f) << "the music again";

    platform::Audio::Play("SoundWin");
    Step();
    platform::Audio::SetMuted(true);
    Step();
    const std::size_t muted = FramesMixed();
    StepSeconds(1);
    EXPECT_EQ(Since(muted).peak, 0.0f) << "muting mid-play silences the frame after";
    EXPECT_TRUE(platform::Audio::Muted());
}

TEST_F(AudioEngineTest, TheMusicVolumeScalesTheMusicAlone) {
    LoadSandbox();
    StepSeconds(2);
    std::size_t from = FramesMixed();
    StepSeconds(3);
    const float full = Since(from).rms;
    platform::Audio::SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(platform::Audio::MusicVolume(), 0.5f);
    Step();
    from = FramesMixed();
    StepSeconds(3);
    EXPECT_NEAR(Since(from).rms / full, 0.5f, 0.1f);
    platform::Audio::SetMusicVolume(0);
    Step();
    from = FramesMixed();
    platform::Audio::Play("SoundCoin");
    StepSeconds(1);
    EXPECT_GT(Since(from).PeakDecibels(), -10.0f) << "effects still play";
}

TEST_F(AudioEngineTest, FiftySoundsInOneFrameStayBelowFullScale) {
    LoadSandbox();
    StepSeconds(2);
    const char* loudest[] = {"SoundLootBoxBreak", "SoundWin", "SoundLotteryUnlock", "SoundSpikeDeath", "SoundKeyEaten"};
    for (int play = 0; play < 50; ++play) platform::Audio::Play(loudest[play % 5], {.pan = play % 2 ? 0.5f : -0.5f});
    const std::size_t burst = FramesMixed();
    StepSeconds(2);
    const platform::SoundLevels levels = Since(burst);
    EXPECT_LT(levels.peak, 1.0f);
    EXPECT_GT(levels.PeakDecibels(), -6.0f) << "loud, as fifty sounds are";
}

class AudioFreeEngineTest : public gripling::test::EngineTest {
    void ConfigureEngine(platform::EngineOptions& options) override { options.setup.audio = nullptr; }
};

TEST_F(AudioFreeEngineTest, WithoutTheAudioLibraryPlayingDoesNothing) {
    StartEngine(GameContentPath());
    EXPECT_EQ(platform::AudioSystem::Find(), nullptr);
    EXPECT_EQ(platform::Audio::Play("SoundCoin"), 0u);
    platform::Audio::SetMuted(true);
    EXPECT_FALSE(platform::Audio::Muted());
    Step(3);
}

}  // namespace
