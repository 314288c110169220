// The audio switch really mutes: with the binding in the scene, turning the switch off silences the mixer from
// the next frame, turning it on brings the music back, and a switch saved off keeps a new run silent from its
// first frame.
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "platform/content/asset_database.h"
#include "screens/senser_info.h"
#include "tests/screens/screens_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::FindNamed;

constexpr std::size_t kFrameSamples = 800 * 2;  // one headless frame of stereo samples

class AudioSwitchTest : public gripling::test::ScreensTest {
protected:
    // The fixture's overlay with its music and the audio binding, captured from its first frame.
    void LoadFlow() {
        StartEngine(FixturePath("fixture"));
        audio().StartCapture();
        LoadScene("Flow");
    }
    platform::AudioSystem& audio() { return *platform::AudioSystem::Find(); }
    std::size_t FramesMixed() { return audio().Captured().size() / kFrameSamples; }
    platform::SoundLevels Since(std::size_t frame) {
        return platform::MeasureLevels(std::span<const float>(audio().Captured()).subspan(frame * kFrameSamples));
    }
};

TEST_F(AudioSwitchTest, TurningTheSwitchOffSilencesTheMixerAndTurningItOnBringsTheMusicBack) {
    LoadFlow();
    StepSeconds(1);
    const std::size_t playing = FramesMixed();
    StepSeconds(1);
    EXPECT_GT(Since(playing).RmsDecibels(), -30.0f) << "the music plays while the switch is on";
    EXPECT_FALSE(platform::Audio::Muted());

    Tap("Head");
    Tap("AudioOn");  // the switch goes off
    ASSERT_TRUE(FindNamed("AudioOff")->activeSelf());
    EXPECT_TRUE(platform::Audio::Muted());
    const std::size_t muted = FramesMixed();
    platform::Audio::Play("TestMusic");
    StepSeconds(1);
    EXPECT_EQ(Since(muted).peak, 0.0f) << "silence, also for a sound played meanwhile";

    Tap("AudioOff");  // on again
    EXPECT_FALSE(platform::Audio::Muted());
    StepSeconds(1);  // the music fades back in
    const std::size_t back = FramesMixed();
    StepSeconds(1);
    EXPECT_GT(Since(back).RmsDecibels(), -30.0f) << "the music again";
}

TEST_F(AudioSwitchTest, ASwitchSavedOffKeepsTheNextRunSilentFromItsFirstFrame) {
    StartEngine(FixturePath("fixture"));
    platform::AssetDatabase::Current().Load<Engine::Senser::SenserInfo>("AudioSwitch")->SetEnable(false);
    StopEngine();
    gripling::test::ForgetScreensServices();

    LoadFlow();
    EXPECT_TRUE(platform::Audio::Muted());
    StepSeconds(2);
    EXPECT_EQ(platform::MeasureLevels(audio().Captured()).peak, 0.0f);
    EXPECT_GT(FramesMixed(), 100u) << "the mixer ran all along";
}

}  // namespace
