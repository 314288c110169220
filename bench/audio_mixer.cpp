// Cost of the mixer: 32 voices (mono and stereo, all at pitches other than 1, so every voice interpolates)
// mixed through the limiter, one second of audio per iteration in device-sized callbacks of 1024 frames.
// "percent_of_a_core" is the time it takes as a share of the second of audio it makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"

namespace {

platform::PcmBuffer Tone(int channels, double frequency) {
    platform::SampleBuffer buffer;
    buffer.channels = channels;
    for (int frame = 0; frame < platform::kAudioSampleRate; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            buffer.samples.push_back(static_cast<float>(0.2 * std::sin(2.0 * 3.14159265358979 * frequency * frame /
                                                                        platform::kAudioSampleRate)));
    return platform::PcmBuffer::From(buffer);
}

void BM_MixThirtyTwoVoicesOneSecond(benchmark::State& state) {
    const platform::PcmBuffer mono = Tone(1, 440);
    const platform::PcmBuffer stereo = Tone(2, 660);
    platform::Mixer mixer;
    for (int voice = 0; voice < platform::Mixer::kVoices; ++voice) {
        platform::MixerCommand play;
        play.kind = platform::MixerCommand::Kind::Play;
        play.voice = static_cast<platform::VoiceId>(voice + 1);
        play.samples = voice % 2 ? &stereo : &mono;
        play.loop = true;  // every voice sounds for the whole second
        play.gain = 0.5f;
        play.pan = static_cast<float>(voice % 5) * 0.4f - 0.8f;
        play.pitch = 0.8f + 0.02f * static_cast<float>(voice);
        mixer.Submit(play);
    }
    mixer.Publish();
    constexpr int kCallbackFrames = 1024;
    std::vector<float> out(kCallbackFrames * platform::kAudioChannels);
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (int done = 0; done < platform::kAudioSampleRate; done += kCallbackFrames)
            mixer.Render(out.data(), kCallbackFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    if (mixer.ActiveVoices() != platform::Mixer::kVoices) state.SkipWithError("voices ended early");
    state.counters["percent_of_a_core"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixThirtyTwoVoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
