// The creature's sounds in the sandbox, heard through the headless mixer: a tap's fling sounds in the frame of
// the tap, the grip when the leading limb reaches its wall, rope creaks are rate-limited, the mix with the music
// never clips, and a run sounds the same every time for one seed (and differently for another).
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "platform/content/asset_database.h"
#include "platform/core/time.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using platform::Vector3;

constexpr std::size_t kFrameSamples = 800 * 2;  // one 1/60 s frame of interleaved stereo
// Up and to the right, up and to the left, ...: taps that carry the creature from wall to wall.
const Vector3 kTaps[] = {{4, 3, 0}, {-4, 3, 0}, {4, 3, 0}, {-4, -1, 0}, {4, 2, 0}};

class CreatureSoundsTest : public CreatureTest {
protected:
    void LoadSandbox(std::uint64_t seed = 1) {
        StartEngine(GameContentPath(), seed);
        m_Pointer = &platform::UseScriptedPointer();
        m_Audio = platform::AudioSystem::Find();
        m_Audio->StartCapture();
        LoadScene("Sandbox");
    }
    const platform::Sound& SoundNamed(const std::string& name) {
        return *platform::AssetDatabase::Current().Load<platform::Sound>(name);
    }
    const std::vector<float>& Captured() const { return m_Audio->Captured(); }
    // The index of the latest frame mixed, and of the frame that ran at an (unscaled) time.
    int LatestFrame() const { return static_cast<int>(Captured().size() / kFrameSamples) - 1; }
    int FrameAt(double time) const {
        return LatestFrame() - static_cast<int>(std::lround((platform::Time::UnscaledTime() - time) * 60.0));
    }
    // The levels of frames first to last, both included.
    platform::SoundLevels Frames(int first, int last) const {
        const auto from = static_cast<std::size_t>(first) * kFrameSamples;
        const auto count = static_cast<std::size_t>(last - first + 1) * kFrameSamples;
        return platform::MeasureLevels(std::span<const float>(Captured()).subspan(from, count));
    }
    // Runs the tap sequence, two seconds a tap.
    void PlayTheTaps() {
        StepSeconds(2);
        for (const Vector3& offset : kTaps) {
            Tap(mover().Position() + offset);
            StepSeconds(2);
        }
    }

    platform::AudioSystem* m_Audio = nullptr;
};

TEST_F(CreatureSoundsTest, AFlingSoundsInTheFrameOfTheTapAndTheGripWhenTheLimbArrives) {
    LoadSandbox();
    m_Audio->SetMusicVolume(0);  // the creature alone
    StepSeconds(2);
    const platform::Sound& fling = SoundNamed("SoundFling");
    const platform::Sound& grip = SoundNamed("SoundGrip");
    const int beforeTap = LatestFrame();
    EXPECT_LT(Frames(beforeTap - 30, beforeTap).PeakDecibels(), -60.0f) << "quiet while it hangs";

    Tap(mover().Position() + Vector3(4, 3, 0));  // the left hand to the right wall
    const int flingFrame = FrameAt(fling.LastPlayed());
    ASSERT_GE(flingFrame, LatestFrame() - 1) << "played in one of the tap's two frames";
    EXPECT_GT(Frames(flingFrame, flingFrame).PeakDecibels(), -20.0f) << "the fling is heard in its frame";
    EXPECT_LT(Frames(beforeTap + 1, flingFrame - 1).PeakDecibels(), -60.0f) << "and not before";

    const double gripBefore = grip.LastPlayed();
    const int frames = StepUntil([&] { return grip.LastPlayed() != gripBefore; }, 60);
    ASSERT_GT(frames, 0) << "the grip sounds";
    EXPECT_NEAR(leg(0).Position().x, 7.0f - 0.5f, 1e-3f) << "once the hand is at the wall";
    const int gripFrame = FrameAt(grip.LastPlayed());
    EXPECT_GT(Frames(gripFrame, gripFrame).PeakDecibels(), -20.0f) << "and is heard in its frame";
}

TEST_F(CreatureSoundsTest, RopeCreaksAreRateLimitedAndTheWholeMixNeverClips) {
    LoadSandbox();
    const platform::Sound& creak = SoundNamed("SoundRopeStretch");
    std::vector<double> creaks;
    StepSeconds(2);
    for (const Vector3& offset : kTaps) {
        Tap(mover().Position() + offset);
        for (int frame = 0; frame < 120; ++frame) {
            if (creaks.empty() ? creak.LastPlayed() > 0 : creak.LastPlayed() != creaks.back())
                creaks.push_back(creak.LastPlayed());
            Step();
        }
    }
    ASSERT_GE(creaks.size(), 1u) << "flings stretch the ropes past their limit";
    EXPECT_LE(creaks.size(), std::size(kTaps) * 2) << "a creak or two a fling, not one a step";
    for (std::size_t index = 1; index < creaks.size(); ++index)
        EXPECT_GE(creaks[index] - creaks[index - 1], creak.Cooldown() - 1e-9);

    const platform::SoundLevels whole = platform::MeasureLevels(Captured());
    EXPECT_LT(whole.peak, 1.0f) << "never clips";
    EXPECT_GT(whole.PeakDecibels(), -10.0f) << "and is not faint either";
    EXPECT_NEAR(Frames(LatestFrame() - 300, LatestFrame()).RmsDecibels(), -20.0f, 4.0f) << "music and effects";
}

TEST_F(CreatureSoundsTest, ARunSoundsTheSameForOneSeedAndVariesWithAnother) {
    auto run = [&](std::uint64_t seed) {
        LoadSandbox(seed);
        PlayTheTaps();
        std::vector<float> samples = Captured();
        StopEngine();
        return samples;
    };
    const std::vector<float> first = run(3);
    EXPECT_EQ(run(3), first);
    EXPECT_NE(run(4), first) << "the pitch of each play is drawn from the seed";
}

}  // namespace
