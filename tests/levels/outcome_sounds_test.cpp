// The end of a level is heard: a stinger when it is won, another when it is lost, nothing before.
#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "tests/levels/levels_test.h"

namespace gripling::test {
namespace {

class OutcomeSoundsTest : public LevelsTest {
protected:
    // The peak of what the mixer made over `frames` frames from now.
    float PeakOver(int frames) {
        auto* audio = platform::AudioSystem::Find();
        const std::size_t from = audio->Captured().size();
        Step(frames);
        const std::vector<float> heard(audio->Captured().begin() + static_cast<std::ptrdiff_t>(from), audio->Captured().end());
        return platform::MeasureLevels(heard).peak;
    }
};

TEST_F(OutcomeSoundsTest, AWinAndALossEachSoundTheirStinger) {
    for (const bool win : {true, false}) {
        LoadGame();
        ASSERT_TRUE(platform::AudioSystem::Find()->StartCapture());
        EXPECT_EQ(PeakOver(20), 0.0f) << "a level that waits is quiet here (the fixture has no music)";
        if (win)
            Engine::DI::DIContainer::GetAsSingle<Engine::IMakeCompleted>()->MakeCompleted();
        else
            Engine::DI::DIContainer::GetAsSingle<Engine::IMakeFailed>()->MakeFailed();
        const float peak = PeakOver(40);
        EXPECT_GT(peak, 0.1f) << (win ? "won" : "lost");
        EXPECT_LT(peak, 1.0f);
        StopEngine();
    }
}

}  // namespace
}  // namespace gripling::test
