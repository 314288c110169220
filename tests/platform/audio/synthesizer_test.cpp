// Recipes render what they describe: the oscillator's pitch and its sweep, the envelope's shape, notes in
// sequence or together, panning into stereo, filters taking out what they should, loops wrapped seamlessly, and
// levels normalised exactly; the same recipe always renders the same samples.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/audio/sound_levels.h"
#include "platform/audio/synthesizer.h"

namespace {

using platform::SampleBuffer;
using platform::SoundLayer;
using platform::SoundRecipe;
using platform::Waveform;

// Turns the seconds used in the tests into frame numbers.
constexpr int kRate = platform::kAudioSampleRate;

// A layer at full gain with a flat envelope: no attack, decay or release and a sustain of 1. What
// is measured is then the bare waveform, and each test changes only the field it is about.
SoundLayer Tone(Waveform wave, float frequency, float length) {
    SoundLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.length = length;
    layer.gain = 1;
    layer.envelope.attack = 0;
    layer.envelope.decay = 0;
    layer.envelope.sustain = 1;
    layer.envelope.release = 0;
    return layer;
}

// Fields not set here keep their defaults. The level checks depend on the default leaving levels
// alone; only the normalising test sets `normalize`.
SoundRecipe Recipe(float duration, std::vector<SoundLayer> layers) {
    SoundRecipe recipe;
    recipe.duration = duration;
    recipe.layers = std::move(layers);
    return recipe;
}

// Upward zero crossings of channel `channel` between two times.
int Crossings(const SampleBuffer& buffer, double from, double to, int channel = 0) {
    const auto first = static_cast<std::size_t>(from * kRate);
    // Capped at the buffer's end, so a range may reach to the full duration.
    const auto last = std::min(buffer.Frames(), static_cast<std::size_t>(to * kRate));
    int crossings = 0;
    const std::size_t channels = static_cast<std::size_t>(buffer.channels);
    // Starts one frame late because each frame is compared with the one before. Zero counts as not
    // negative, so a crossing that lands exactly on zero is counted once. A tone that starts at
    // zero has no crossing there, one reason the counts are given some tolerance.
    for (std::size_t frame = first + 1; frame < last; ++frame)
        crossings += buffer.samples[(frame - 1) * channels + channel] < 0 &&
                     buffer.samples[frame * channels + channel] >= 0;
    return crossings;
}

// RMS of one channel between two times.
float Rms(const SampleBuffer& buffer, double from, double to, int channel = 0) {
    const auto first = static_cast<std::size_t>(from * kRate);
    const auto last = std::min(buffer.Frames(), static_cast<std::size_t>(to * kRate));
    // The channel is copied out alone, so the other one cannot raise or thin its RMS.
    std::vector<float> part;
    for (std::size_t frame = first; frame < last; ++frame)
        part.push_back(buffer.samples[frame * static_cast<std::size_t>(buffer.channels) + channel]);
    return platform::MeasureLevels(part).rms;
}

TEST(SynthesizerTest, OscillatorsSoundAtTheirFrequencyAndSweepsEndWhereTheySay) {
    struct Case {
        const char* name;
        Waveform wave;
    };
    for (const Case& wave : {Case{"sine", Waveform::Sine}, Case{"triangle", Waveform::Triangle},
                             Case{"square", Waveform::Square}, Case{"saw", Waveform::Saw}}) {
        SCOPED_TRACE(wave.name);
        // The tone lasts one second, so its crossings are its frequency in Hz.
        const SampleBuffer buffer = platform::RenderRecipe(Recipe(1.0f, {Tone(wave.wave, 440, 1.0f)}), false);
        EXPECT_EQ(buffer.channels, 1);
        EXPECT_EQ(buffer.Frames(), static_cast<std::size_t>(kRate));
        EXPECT_NEAR(Crossings(buffer, 0.0, 1.0), 440, 2);
        EXPECT_LE(platform::MeasureLevels(buffer.samples).peak, 1.1f) << "band-limited edges overshoot little";
    }
    // The sweep ends at 0.5 s, leaving half the sound at a steady 800 Hz. Halfway, at 0.25 s, an
    // exponential sweep stands at the square root of 200 * 800, which is 400; a linear one would
    // be at 500.
    SoundLayer sweep = Tone(Waveform::Sine, 200, 1.0f);
    sweep.sweepTo = 800;
    sweep.sweepTime = 0.5f;
    // The window around the middle is only 0.02 s, where one crossing is worth 50 Hz, so its
    // tolerance of 60 allows for a single miscount.
    const SampleBuffer swept = platform::RenderRecipe(Recipe(1.0f, {sweep}), false);
    // Exponential: the geometric mean of the ends halfway through the sweep, the end frequency after it.
    EXPECT_NEAR(Crossings(swept, 0.24, 0.26) / 0.02, 400, 60);
    // Over half a second one crossing is worth 2 Hz, so the tolerance can be much tighter.
    EXPECT_NEAR(Crossings(swept, 0.5, 1.0) / 0.5, 800, 4);
}

TEST(SynthesizerTest, TheEnvelopeRisesDecaysToTheSustainAndReleasesToSilenceAtTheEnd) {
    // Attack and decay are over by 0.2 s, and a release of 0.3 s that ends at 1.0 s starts at 0.7
    // s. The sustain window, 0.3 to 0.6 s, lies clear of both.
    SoundLayer layer = Tone(Waveform::Sine, 1000, 1.0f);
    layer.envelope.attack = 0.1f;
    layer.envelope.decay = 0.1f;
    layer.envelope.sustain = 0.5f;
    layer.envelope.release = 0.3f;
    const SampleBuffer buffer = platform::RenderRecipe(Recipe(1.0f, {layer}), false);
    const float full = 1.0f / std::numbers::sqrt2_v<float>;  // the RMS of a full-scale sine
    EXPECT_LT(Rms(buffer, 0.0, 0.02), 0.15f * full) << "starts from silence";
    // The window straddles the crest at 0.1 s, so it includes levels a little under full, hence
    // the wider tolerance.
    EXPECT_NEAR(Rms(buffer, 0.09, 0.11), full, 0.1f) << "full at the attack's end";
    EXPECT_NEAR(Rms(buffer, 0.3, 0.6), 0.5f * full, 0.02f) << "held at the sustain level";
    EXPECT_LT(Rms(buffer, 0.98, 1.0), 0.01f) << "released by the end";
}

TEST(SynthesizerTest, NotesFollowEachOtherOrSoundTogetherAndPanningMakesStereo) {
    // The length is that of each note: two notes of 0.25 s fill the 0.5 s recipe. Twelve semitones
    // double the frequency, from 440 to 880 Hz.
    SoundLayer sequence = Tone(Waveform::Sine, 440, 0.25f);
    sequence.notes = {0, 12};  // A4, then A5
    const SampleBuffer notes = platform::RenderRecipe(Recipe(0.5f, {sequence}), false);
    EXPECT_NEAR(Crossings(notes, 0.0, 0.25) / 0.25, 440, 8);
    EXPECT_NEAR(Crossings(notes, 0.25, 0.5) / 0.25, 880, 8);

    // The same notes now both start at 0 and end at 0.25 s, leaving the rest empty.
    SoundLayer chord = sequence;
    chord.chord = true;
    const SampleBuffer together = platform::RenderRecipe(Recipe(0.5f, {chord}), false);
    // Powers of different frequencies add: the square root of 0.5 + 0.5 is 1, against 0.71 for one
    // sine alone.
    EXPECT_GT(Rms(together, 0.0, 0.2), 0.9f) << "two full sines at once";
    EXPECT_LT(Rms(together, 0.3, 0.5), 1e-6f) << "and nothing after them";

    // With different pitches hard to either side, each channel's count shows which layer it
    // carries and that the other did not leak in.
    SoundLayer left = Tone(Waveform::Sine, 440, 0.5f);
    left.pan = -1;
    SoundLayer right = Tone(Waveform::Sine, 660, 0.5f);
    right.pan = 1;
    const SampleBuffer stereo = platform::RenderRecipe(Recipe(0.5f, {left, right}), false);
    // Must stop the test on a mono result, since reading channel 1 would run past the end of its
    // samples.
    ASSERT_EQ(stereo.channels, 2);
    EXPECT_NEAR(Crossings(stereo, 0.0, 0.5, 0) / 0.5, 440, 4);
    EXPECT_NEAR(Crossings(stereo, 0.0, 0.5, 1) / 0.5, 660, 4);
}

TEST(SynthesizerTest, FiltersKeepTheirSideOfTheCutoff) {
    // Measures what is left of a sine after a filter at 1000 Hz. The first 0.1 s is skipped, so
    // the filter's settling does not count.
    auto filtered = [](platform::SoundFilterKind kind, float frequency) {
        SoundLayer layer = Tone(Waveform::Sine, frequency, 0.5f);
        layer.filter.kind = kind;
        layer.filter.cutoff = 1000;
        return Rms(platform::RenderRecipe(Recipe(0.5f, {layer}), false), 0.1, 0.5);
    };
    const float full = 1.0f / std::numbers::sqrt2_v<float>;
    EXPECT_NEAR(filtered(platform::SoundFilterKind::LowPass, 100), full, 0.02f);
    // Three octaves above the cutoff, a slope of 12 dB an octave leaves about 0.016 of the level
    // and one of 6 dB about 0.125, so the bound tells them apart.
    EXPECT_LT(filtered(platform::SoundFilterKind::LowPass, 8000), 0.03f * full);
    EXPECT_NEAR(filtered(platform::SoundFilterKind::HighPass, 8000), full, 0.02f);
    EXPECT_LT(filtered(platform::SoundFilterKind::HighPass, 100), 0.03f * full);
}

TEST(SynthesizerTest, ALoopWrapsWhatSoundsPastItsEndBackToItsStart) {
    SoundLayer late = Tone(Waveform::Sine, 500, 0.4f);
    late.start = 0.8f;  // sounds from 0.8 s to 1.2 s in a 1 s loop
    // Rendered without looping, the part after 1.0 s is dropped; the next line renders the same
    // recipe as a loop.
    const SampleBuffer cut = platform::RenderRecipe(Recipe(1.0f, {late}), false);
    const SampleBuffer looped = platform::RenderRecipe(Recipe(1.0f, {late}), true);
    ASSERT_EQ(looped.Frames(), static_cast<std::size_t>(kRate));
    EXPECT_LT(Rms(cut, 0.0, 0.2), 1e-6f);
    // The window stays inside the wrapped 0.2 s, where a full sine has an RMS of 0.71.
    EXPECT_GT(Rms(looped, 0.0, 0.15), 0.6f) << "the last 0.2 s come round to the start";
    // Between the wrapped tail's end at 0.2 s and the layer's start at 0.8 s nothing may sound.
    EXPECT_LT(Rms(looped, 0.25, 0.75), 1e-6f);
    // Seamless: from the last frame to the first is a step like any other of the sine.
    const float seam = std::abs(looped.samples.front() - looped.samples.back());
    // A full-scale sine moves at most 2 pi * frequency / rate from one frame to the next; one
    // percent is added for rounding.
    EXPECT_LT(seam, 2.0f * std::numbers::pi_v<float> * 500.0f / kRate * 1.01f);
}

TEST(SynthesizerTest, NormalisingHitsTheLevelAndTheSameRecipeRendersTheSameSamples) {
    // Two identical noise layers at a low gain, so the levels reached below come from normalising
    // and not from the layers themselves.
    SoundLayer noise = Tone(Waveform::Noise, 440, 0.5f);
    noise.gain = 0.3f;
    SoundRecipe recipe = Recipe(0.5f, {noise, noise});
    recipe.normalize = platform::SoundNormalize::Peak;
    recipe.level = -6;
    const SampleBuffer peak = platform::RenderRecipe(recipe, false);
    EXPECT_NEAR(platform::MeasureLevels(peak.samples).PeakDecibels(), -6.0f, 0.01f);
    recipe.normalize = platform::SoundNormalize::Rms;
    recipe.level = -20;
    const SampleBuffer rms = platform::RenderRecipe(recipe, false);
    EXPECT_NEAR(platform::MeasureLevels(rms.samples).RmsDecibels(), -20.0f, 0.01f);
    // Compared sample for sample, so the noise may not depend on earlier renders.
    EXPECT_EQ(platform::RenderRecipe(recipe, false).samples, rms.samples);
    // Two noise layers are two different noises (not one doubled).
    SoundRecipe single = Recipe(0.5f, {noise});
    const float one = platform::MeasureLevels(platform::RenderRecipe(single, false).samples).rms;
    // Unrelated noises add in power, giving a ratio of 1.41; the same noise twice would give 2,
    // well outside the tolerance. Both renders use fresh recipes, as normalising would make them
    // equally loud.
    const float two = platform::MeasureLevels(platform::RenderRecipe(Recipe(0.5f, {noise, noise}), false).samples).rms;
    EXPECT_NEAR(two / one, std::numbers::sqrt2_v<float>, 0.1f);
}

}  // namespace
