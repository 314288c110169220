// The mixer: voices at their gain, pan and pitch; commands heard only once published; a full pool gives way
// oldest effect first and never drops music; muting silences everything and un-muting resumes the music where
// it was held; a burst of voices stays below full scale; stopping fades out; and mixing allocates nothing.
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_levels.h"
#include "tests/platform/audio/allocation_counter.h"

namespace {

using platform::AudioBus;
using platform::Mixer;
using platform::MixerCommand;
using platform::PcmBuffer;
using platform::SampleBuffer;

// Sounds reach the mixer in 16 bits; the levels checked exactly below are whole steps of 1/32768.
PcmBuffer Constant(float value, std::size_t frames, int channels = 1) {
    SampleBuffer buffer;
    buffer.channels = channels;
    // Counts single values, not frames: 4000 stereo frames are 8000 values.
    buffer.samples.assign(frames * static_cast<std::size_t>(channels), value);
    return PcmBuffer::From(buffer);
}

// Gives each test its own mixer and short ways to send it commands. Play only submits, so that
// several voices can start together on one Publish; Send, Mute and SetBusGain publish at once,
// along with whatever was submitted before.
class MixerTest : public ::testing::Test {
protected:
    platform::VoiceId Play(const PcmBuffer& samples, float gain = 1, float pan = 0, float pitch = 1,
                           AudioBus bus = AudioBus::Effects, bool loop = false) {
        MixerCommand command;
        command.kind = MixerCommand::Kind::Play;
        // Ids count up from 1 in order of play, and the returned id is what a Stop command names.
        command.voice = m_NextVoice++;
        // The command holds a pointer, so the buffer must outlive the voice; the tests keep theirs
        // as locals to the end.
        command.samples = &samples;
        command.gain = gain;
        command.pan = pan;
        command.pitch = pitch;
        command.bus = bus;
        command.loop = loop;
        EXPECT_TRUE(m_Mixer->Submit(command));
        return command.voice;
    }
    void Send(MixerCommand command) {
        EXPECT_TRUE(m_Mixer->Submit(command));
        m_Mixer->Publish();
    }
    void Mute(bool muted) {
        MixerCommand command;
        command.kind = MixerCommand::Kind::SetMuted;
        command.muted = muted;
        Send(command);
    }
    void SetBusGain(AudioBus bus, float gain) {
        MixerCommand command;
        command.kind = MixerCommand::Kind::SetBusGain;
        command.bus = bus;
        command.gain = gain;
        Send(command);
    }
    // Renders `frames` frames (interleaved stereo).
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        m_Mixer->Render(out.data(), frames);
        return out;
    }

    std::unique_ptr<Mixer> m_Mixer = std::make_unique<Mixer>();
    platform::VoiceId m_NextVoice = 1;
};

TEST_F(MixerTest, VoicesPlayAtTheirGainPanAndPitch) {
    const PcmBuffer half = Constant(0.5f, 4800);
    struct Case {
        const char* name;
        float gain, pan, pitch;
        float left, right;
        // The buffer's 4800 frames divided by the pitch: 2400 an octave up, 9600 an octave down.
        std::size_t lasts;  // output frames
    };
    // Panning lowers only the far side. Half right keeps the right at 0.5 and brings the left to
    // 0.5 * 0.7071, about 0.354; the centre leaves both sides at full gain.
    const Case cases[] = {
        {"centre", 0.5f, 0, 1, 0.25f, 0.25f, 4800},
        {"left", 1, -1, 1, 0.5f, 0, 4800},
        {"right", 1, 1, 1, 0, 0.5f, 4800},
        {"half right", 1, 0.5f, 1, 0.5f * 0.70710678f, 0.5f, 4800},
        {"octave up", 1, 0, 2, 0.5f, 0.5f, 2400},
        {"octave down", 1, 0, 0.5f, 0.5f, 0.5f, 9600},
    };
    for (const Case& voice : cases) {
        SCOPED_TRACE(voice.name);
        // A new mixer for each case, so no earlier voice can add to the levels.
        m_Mixer = std::make_unique<Mixer>();
        Play(half, voice.gain, voice.pan, voice.pitch);
        m_Mixer->Publish();
        const std::vector<float> out = Render(12000);
        // Output is interleaved, so 2 * 100 is the left sample of frame 100 and the next one is
        // its right.
        EXPECT_NEAR(out[2 * 100], voice.left, 1e-5f) << "past the start's fade";
        EXPECT_NEAR(out[2 * 100 + 1], voice.right, 1e-5f);
        // Left and right are added so that a voice panned hard to one side still counts. Checking
        // two frames before the end and one after it leaves room for rounding at the boundary.
        EXPECT_NE(out[2 * (voice.lasts - 2)] + out[2 * (voice.lasts - 2) + 1], 0.0f) << "still playing";
        EXPECT_EQ(out[2 * (voice.lasts + 1)] + out[2 * (voice.lasts + 1) + 1], 0.0f) << "over";
    }
}

TEST_F(MixerTest, CommandsAreHeardOnlyOncePublished) {
    const PcmBuffer half = Constant(0.5f, 48000);
    Play(half);
    EXPECT_EQ(platform::MeasureLevels(Render(800)).peak, 0.0f);
    m_Mixer->Publish();
    EXPECT_NEAR(platform::MeasureLevels(Render(800)).peak, 0.5f, 1e-5f);
    EXPECT_EQ(m_Mixer->ActiveVoices(), 1);
}

TEST_F(MixerTest, AFullPoolGivesWayOldestEffectFirstAndNeverDropsMusic) {
    // These levels are 256 and 32 whole steps of 1/32768, so they survive the 16-bit conversion
    // exactly and the sum tells how many voices are playing.
    const PcmBuffer music = Constant(1.0f / 128, 48000);
    const PcmBuffer effect = Constant(1.0f / 1024, 48000);
    Play(music, 1, 0, 1, AudioBus::Music, true);
    for (int play = 0; play < 40; ++play) Play(effect);
    m_Mixer->Publish();
    Render(256);
    EXPECT_EQ(m_Mixer->ActiveVoices(), Mixer::kVoices);
    // With the effects bus at zero, only the music voice can still be heard.
    SetBusGain(AudioBus::Effects, 0);
    Render(512);  // the bus gain ramps over a block
    EXPECT_NEAR(Render(256)[0], 1.0f / 128, 1e-6f) << "the music voice is still there";
    SetBusGain(AudioBus::Music, 0);
    SetBusGain(AudioBus::Effects, 1);
    Render(512);
    // The pool holds 32 voices: 1 music and 31 of the 40 effects.
    EXPECT_NEAR(Render(256)[0], 31.0f / 1024, 1e-6f) << "31 effects: the 9 oldest gave way";
}

TEST_F(MixerTest, MutingSilencesEverythingAndUnmutingResumesTheMusicWhereItWasHeld) {
    SampleBuffer rising;  // music that rises slowly from 0 to 0.5 over 10 s
    for (int frame = 0; frame < 480000; ++frame)
        rising.samples.push_back(0.5f * static_cast<float>(frame) / 480000.0f);
    const PcmBuffer ramp = PcmBuffer::From(rising);
    const PcmBuffer effect = Constant(0.2f, 480000);
    Play(ramp, 1, 0, 1, AudioBus::Music, true);
    Play(effect);
    m_Mixer->Publish();
    Render(48000);  // 1 s: the music is at 0.05, the effect at 0.2
    Mute(true);
    // 480 frames are 10 ms at 48 kHz, and index 2 * 479 is the left sample of the last one.
    const std::vector<float> fading = Render(480);
    EXPECT_EQ(fading[2 * 479], 0.0f) << "silent within 10 ms";
    // Had the music run on during these 5 s it would have risen by 0.25 to about 0.3, so the 0.05
    // expected below shows that it was held.
    EXPECT_EQ(platform::MeasureLevels(Render(5 * 48000)).peak, 0.0f) << "and silent while muted";
    Play(effect);  // played while muted: never heard
    m_Mixer->Publish();
    // Lets the mixer take up the new effect while still muted; without this render, play and
    // unmute would arrive together.
    Render(800);
    Mute(false);
    // Passes over the fade back in, so the level below is the music at its full gain.
    Render(480);
    const std::vector<float> resumed = Render(100);
    EXPECT_NEAR(resumed[0], 0.05f, 0.001f) << "the music goes on from where it was, the effects are gone";
    EXPECT_EQ(m_Mixer->ActiveVoices(), 1);
}

TEST_F(MixerTest, ABurstOfFiftyVoicesStaysBelowFullScale) {
    SampleBuffer sine;  // a full-scale 440 Hz sine
    for (int frame = 0; frame < 24000; ++frame)
        sine.samples.push_back(static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * frame / 48000.0)));
    const PcmBuffer tone = PcmBuffer::From(sine);
    // All start on the same frame and in phase, so unlimited they would add up to more than 25
    // times full scale on each side.
    for (int voice = 0; voice < 50; ++voice) Play(tone, 1, voice % 2 ? 0.3f : -0.3f);
    m_Mixer->Publish();
    const std::vector<float> out = Render(24000);
    // Covers the whole render, including the first moments when the limiter has only begun to
    // react.
    EXPECT_LT(platform::MeasureLevels(out).peak, platform::Limiter::kCeiling);
    // The limiter settles the burst at its threshold rather than clipping it flat.
    const std::span<const float> settled(out.data() + 2 * 4800, 2 * 4800);
    // Measured from 100 to 200 ms, after the limiter has settled.
    EXPECT_NEAR(platform::MeasureLevels(settled).PeakDecibels(), -3.0f, 0.5f);
}

TEST_F(MixerTest, StoppingFadesOutWithinFiveMilliseconds) {
    const PcmBuffer half = Constant(0.5f, 48000);
    MixerCommand stop;
    stop.kind = MixerCommand::Kind::Stop;
    // Play gives the id the command needs; the stop itself is sent only after 1000 frames, when
    // the voice is at its full level.
    stop.voice = Play(half);
    m_Mixer->Publish();
    Render(1000);
    Send(stop);
    const std::vector<float> out = Render(480);
    EXPECT_GT(out[2 * 100], 0.0f) << "fading, not cut";
    EXPECT_LT(out[2 * 100], 0.5f);
    // 5 ms are 240 frames at 48 kHz: frame 100 lies inside the fade, frame 240 just past it.
    EXPECT_EQ(out[2 * 240], 0.0f);
    EXPECT_EQ(m_Mixer->ActiveVoices(), 0);
}

TEST_F(MixerTest, MixingAllocatesNothing) {
    const PcmBuffer stereo = Constant(0.1f, 4000, 2);
    // Both buffers are far shorter than the 50 * 1024 = 51200 frames rendered, so effects run out
    // and the music loops many times.
    const PcmBuffer mono = Constant(0.1f, 3000);
    // Starts, steals, loops, stops, bus gains and a mute, all taken inside the counted renders.
    for (int play = 0; play < 40; ++play) Play(play % 2 ? stereo : mono, 0.5f, 0.2f, 0.9f + 0.01f * static_cast<float>(play));
    Play(mono, 1, 0, 1.5f, AudioBus::Music, true);
    m_Mixer->Publish();
    gripling::test::StartCountingAllocations();
    auto probe = std::make_unique<int>(1);
    // Shows that the counting operator new is really in use; otherwise the zero at the end would
    // prove nothing.
    ASSERT_EQ(gripling::test::StopCountingAllocations(), 1) << "the counter sees allocations";

    // Allocated before counting starts, and reused for every render.
    std::vector<float> out(2 * 1024);
    int allocations = 0;
    for (int callback = 0; callback < 50; ++callback) {
        gripling::test::StartCountingAllocations();
        m_Mixer->Render(out.data(), 1024);
        // Only Render is counted. Commands sent between renders are taken up inside the next
        // counted one, so handling them must not allocate either.
        allocations += gripling::test::StopCountingAllocations();
        if (callback == 10) {
            MixerCommand stop;
            stop.kind = MixerCommand::Kind::Stop;
            stop.voice = 3;
            Send(stop);
            SetBusGain(AudioBus::Music, 0.5f);
        }
        if (callback == 20) Mute(true);
        if (callback == 30) Mute(false);
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
