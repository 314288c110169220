// Level objects heard through the headless mixer: the room is silent until the object's event, and the event's
// sound is in the mix from the frame it fires (a key bitten and swallowed, a spike killing the creature).
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "level_objects/key.h"
#include "level_objects/spike.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "platform/content/asset_database.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using platform::Vector3;

constexpr std::size_t kFrameSamples = 800 * 2;  // one 1/60 s frame of interleaved stereo
// Well above the silence of an empty room, well below a sound played at its authored level.
constexpr float kSilentDecibels = -60.0f;
constexpr float kHeardDecibels = -30.0f;

class ObjectSoundsTest : public LevelObjectsTest {
protected:
    void LoadListeningRoom(const std::string& scene) {
        LoadRoom(scene);
        m_Audio = platform::AudioSystem::Find();
        ASSERT_NE(m_Audio, nullptr);
        m_Audio->SetMusicVolume(0);
        m_Audio->StartCapture();
    }
    const platform::Sound& SoundNamed(const std::string& name) {
        return *platform::AssetDatabase::Current().Load<platform::Sound>(name);
    }
    std::size_t CapturedFrames() const { return m_Audio->Captured().size() / kFrameSamples; }
    // The levels of the frames from `first` to the latest one.
    platform::SoundLevels FramesFrom(std::size_t first) const {
        const std::span<const float> captured(m_Audio->Captured());
        return platform::MeasureLevels(captured.subspan(first * kFrameSamples));
    }
    // Runs frames until `sound` plays (at most `frames`) and expects it in the mix from that frame on.
    void ExpectHeardWhenPlayed(const platform::Sound& sound, int frames) {
        const double before = sound.LastPlayed();
        ASSERT_GT(StepUntil([&] { return sound.LastPlayed() != before; }, frames), 0) << "the sound plays";
        EXPECT_GT(FramesFrom(CapturedFrames() - 1).PeakDecibels(), kHeardDecibels) << "heard in its frame";
    }

    platform::AudioSystem* m_Audio = nullptr;
};

TEST_F(ObjectSoundsTest, AKeyIsHeardAsItIsBittenAndAgainAsItIsSwallowed) {
    LoadListeningRoom("DoorRoom");
    const Vector3 point = mover().Position() + Vector3(1.2f, 0.9f, 0);  // within the key's reach
    HoldLimbAt(0, point);
    StepSeconds(1);
    const std::size_t quietFrom = CapturedFrames();
    StepSeconds(0.5);
    ASSERT_LT(FramesFrom(quietFrom).PeakDecibels(), kSilentDecibels) << "the room is silent before the key";

    platform::Ref<Key> key(&SpawnComponent<Key>("Key", point));
    ExpectHeardWhenPlayed(SoundNamed("SoundBite"), 10);
    ASSERT_TRUE(key) << "bitten as the flight to the mouth starts";
    ExpectHeardWhenPlayed(SoundNamed("SoundKeyEaten"), 60);
    StepUntil([&] { return !key; }, 10);
    EXPECT_FALSE(key) << "swallowed as it vanishes";
}

TEST_F(ObjectSoundsTest, ASpikeDeathIsHeardInTheFrameOfTheTouch) {
    LoadListeningRoom("Room");
    const Vector3 point(1.5f, -2.0f, 0);
    HoldLimbAt(2, point);
    StepSeconds(1);
    const std::size_t quietFrom = CapturedFrames();
    StepSeconds(0.5);
    ASSERT_LT(FramesFrom(quietFrom).PeakDecibels(), kSilentDecibels) << "the room is silent before the spike";

    auto& spike = SpawnComponent<Main::Control::Spikes::Spike>("Spikes", point - Vector3(0, 0.4f, 0));
    ExpectHeardWhenPlayed(SoundNamed("SoundSpikeDeath"), 3);
    EXPECT_TRUE(spike.isFalse) << "played by the spike firing";
}

}  // namespace
