#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {
namespace {

constexpr double kRate = kAudioSampleRate;
// A sound that does not loop ends with a fade this long, so a cut never clicks.
constexpr double kEndFadeSeconds = 0.002;
// Filter coefficients follow a cutoff sweep every this many samples.
constexpr int kFilterUpdateInterval = 16;

std::size_t ToFrames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// The correction that takes the step out of a naive saw or square (band-limits it well enough for effects).
double PolyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_State;
};

// A state-variable filter in its trapezoidal form: stable while its cutoff moves.
class StateVariableFilter {
public:
    void SetUp(double cutoff, double resonance) {
        const double limited = std::min(cutoff, kRate * 0.45);
        m_G = std::tan(std::numbers::pi * limited / kRate);
        m_K = 2.0 - 2.0 * resonance;
        m_A1 = 1.0 / (1.0 + m_G * (m_G + m_K));
        m_A2 = m_G * m_A1;
        m_A3 = m_G * m_A2;
    }
    double Process(double input, SoundFilterKind kind) {
        const double v3 = input - m_Ic2;
        const double v1 = m_A1 * m_Ic1 + m_A2 * v3;
        const double v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
        m_Ic1 = 2.0 * v1 - m_Ic1;
        m_Ic2 = 2.0 * v2 - m_Ic2;
        switch (kind) {
            case SoundFilterKind::LowPass: return v2;
            case SoundFilterKind::HighPass: return input - m_K * v1 - v2;
            case SoundFilterKind::BandPass: return v1;
            case SoundFilterKind::None: break;
        }
        return input;
    }

private:
    double m_G = 0, m_K = 2, m_A1 = 1, m_A2 = 0, m_A3 = 0;
    double m_Ic1 = 0, m_Ic2 = 0;
};

// Attack from silence (linear), decay to the sustain level and release to silence (both easing out), the
// release ending with the note.
double Envelope(const SoundEnvelope& envelope, double time, double length) {
    const double attack = envelope.attack;
    const double decay = envelope.decay;
    const double sustain = envelope.sustain;
    const double release = std::min(static_cast<double>(envelope.release), length);
    const double gate = length - release;
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        if (at < attack + decay) {
            const double rest = 1.0 - (at - attack) / decay;
            return sustain + (1.0 - sustain) * rest * rest;
        }
        return sustain;
    };
    if (time < gate) return held(time);
    if (release <= 0.0) return 0.0;
    const double rest = std::max(0.0, 1.0 - (time - gate) / release);
    return held(gate) * rest * rest;
}

// The gains of a pan: the centre plays at full level on both sides, a side fades the other one out.
void PanGains(double pan, float& left, float& right) {
    left = static_cast<float>(std::cos(std::max(0.0, pan) * std::numbers::pi / 2.0));
    right = static_cast<float>(std::cos(std::max(0.0, -pan) * std::numbers::pi / 2.0));
}

// Adds one note of a layer into `out` (interleaved, `channels` wide) from frame `first`. With `wrap` (a loop) what
// sounds past the buffer's end goes on from its start.
void RenderNote(const SoundLayer& layer, double semitones, std::size_t first, std::uint32_t seed,
                std::vector<float>& out, int channels, bool wrap) {
    const double length = layer.length;
    const std::size_t frames = ToFrames(length);
    const std::size_t capacity = out.size() / static_cast<std::size_t>(channels);
    const double tune = std::exp2(semitones / 12.0 + static_cast<double>(layer.detune) / 1200.0);
    const double startFrequency = static_cast<double>(layer.frequency) * tune;
    const double endFrequency =
        static_cast<float>(layer.sweepTo) > 0 ? static_cast<double>(layer.sweepTo) * tune : startFrequency;
    const double sweepTime = static_cast<float>(layer.sweepTime) > 0 ? static_cast<double>(layer.sweepTime) : length;
    const SoundFilter& filterSettings = layer.filter;
    const bool filtered = filterSettings.kind != SoundFilterKind::None;
    const double cutoffStart = filterSettings.cutoff;
    const double cutoffEnd =
        static_cast<float>(filterSettings.sweepTo) > 0 ? static_cast<double>(filterSettings.sweepTo) : cutoffStart;
    float left = 1, right = 1;
    PanGains(layer.pan, left, right);
    const double gain = layer.gain;

    // The exponential sweep as a factor per frame, until the sweep's end.
    const std::size_t sweepFrames = std::max<std::size_t>(1, ToFrames(sweepTime));
    const double sweepFactor = std::pow(endFrequency / startFrequency, 1.0 / static_cast<double>(sweepFrames));
    double frequency = startFrequency;

    NoiseSource noise(seed);
    StateVariableFilter filter;
    double phase = 0;
    for (std::size_t frame = 0; frame < frames && (wrap || first + frame < capacity); ++frame) {
        const double time = static_cast<double>(frame) / kRate;
        const double increment = frequency / kRate;
        frequency = frame + 1 < sweepFrames ? frequency * sweepFactor : endFrequency;
        double value = 0;
        switch (layer.wave) {
            case Waveform::Sine: value = std::sin(2.0 * std::numbers::pi * phase); break;
            case Waveform::Triangle: value = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case Waveform::Saw: value = 2.0 * phase - 1.0 - PolyBlep(phase, increment); break;
            case Waveform::Square: {
                const double shifted = phase + 0.5 >= 1.0 ? phase - 0.5 : phase + 0.5;
                value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, increment) - PolyBlep(shifted, increment);
                break;
            }
            case Waveform::Noise: value = noise.Next(); break;
        }
        phase += increment;
        if (phase >= 1.0) phase -= std::floor(phase);
        if (filtered) {
            if (frame == 0 || (cutoffEnd != cutoffStart && frame % kFilterUpdateInterval == 0))
                filter.SetUp(cutoffStart * std::pow(cutoffEnd / cutoffStart, time / length), filterSettings.resonance);
            value = filter.Process(value, filterSettings.kind);
        }
        const float sample = static_cast<float>(value * gain * Envelope(layer.envelope, time, length));
        const std::size_t at = ((first + frame) % capacity) * static_cast<std::size_t>(channels);
        if (channels == 1) {
            out[at] += sample;
        } else {
            out[at] += sample * left;
            out[at + 1] += sample * right;
        }
    }
}

// A feedback echo over the whole buffer, per channel: wet[i] = dry[i - delay] + feedback * wet[i - delay], added at
// `mix`. Computed in place with rings of one delay's length, so a long sound needs no second buffer of its size.
void ApplyEcho(const SoundEcho& echo, std::vector<float>& samples, int channels) {
    const std::size_t delay = ToFrames(echo.delay) * static_cast<std::size_t>(channels);
    if (delay == 0 || delay >= samples.size()) return;
    std::vector<float> dryRing(delay, 0.0f);  // dry[i - delay], before it was overwritten
    std::vector<float> wetRing(delay, 0.0f);  // wet[i - delay]
    const float feedback = echo.feedback;
    const float mix = echo.mix;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const std::size_t slot = index % delay;
        const float wet = index >= delay ? dryRing[slot] + feedback * wetRing[slot] : 0.0f;
        dryRing[slot] = samples[index];
        wetRing[slot] = wet;
        samples[index] += mix * wet;
    }
}

// The same echo on a loop: what echoes past the end comes back at the start. One silent cycle first fills the
// rings with the echo that wraps in (after a cycle of many delays the feedback has died away), then a second
// cycle adds it; dry[i - delay] is read before it is overwritten, from the buffer's end for the first delay.
void ApplyLoopEcho(const SoundEcho& echo, std::vector<float>& samples, int channels) {
    const std::size_t size = samples.size();
    const std::size_t delay = ToFrames(echo.delay) * static_cast<std::size_t>(channels);
    if (delay == 0 || delay >= size) return;
    std::vector<float> dryRing(delay, 0.0f);
    std::vector<float> wetRing(delay, 0.0f);
    const float feedback = echo.feedback;
    const float mix = echo.mix;
    std::size_t time = 0;  // counts on across both cycles, so a ring slot always holds the value one delay back
    for (std::size_t index = 0; index < size; ++index, ++time) {
        const std::size_t slot = time % delay;
        wetRing[slot] = samples[(index + size - delay) % size] + feedback * wetRing[slot];
    }
    for (std::size_t index = 0; index < size; ++index, ++time) {
        const std::size_t slot = time % delay;
        const float dry = index >= delay ? dryRing[slot] : samples[size - delay + index];
        const float wet = dry + feedback * wetRing[slot];
        wetRing[slot] = wet;
        dryRing[slot] = samples[index];
        samples[index] += mix * wet;
    }
}

void Normalize(const SoundRecipe& recipe, std::vector<float>& samples) {
    if (recipe.normalize == SoundNormalize::None || samples.empty()) return;
    double measured = 0;
    if (recipe.normalize == SoundNormalize::Peak) {
        for (float sample : samples) measured = std::max(measured, static_cast<double>(std::abs(sample)));
    } else {
        double sum = 0;
        for (float sample : samples) sum += static_cast<double>(sample) * sample;
        measured = std::sqrt(sum / static_cast<double>(samples.size()));
    }
    if (measured <= 0) return;
    const float scale = static_cast<float>(std::pow(10.0, static_cast<double>(recipe.level) / 20.0) / measured);
    for (float& sample : samples) sample *= scale;
}

// Seconds from one note's start to the next one's.
double NoteStep(const SoundLayer& layer) {
    if (layer.chord) return 0;
    return static_cast<float>(layer.step) > 0 ? static_cast<double>(layer.step) : static_cast<double>(layer.length);
}

}  // namespace

SampleBuffer RenderRecipe(const SoundRecipe& recipe, bool loop) {
    SampleBuffer buffer;
    buffer.channels = recipe.IsStereo() ? 2 : 1;
    const std::size_t channels = static_cast<std::size_t>(buffer.channels);
    const double duration = recipe.duration;

    // A loop is rendered at its own length: notes and echoes that sound past its end wrap to its start, so it
    // joins seamlessly and needs no buffer longer than itself.
    std::vector<float> samples(ToFrames(duration) * channels, 0.0f);

    for (std::size_t layerIndex = 0; layerIndex < recipe.layers.size(); ++layerIndex) {
        const SoundLayer& layer = recipe.layers[layerIndex];
        const double step = NoteStep(layer);
        const std::size_t notes = std::max<std::size_t>(1, layer.notes.size());
        for (std::size_t note = 0; note < notes; ++note) {
            const double semitones = layer.notes.empty() ? 0.0 : static_cast<double>(layer.notes[note]);
            const std::uint32_t seed = static_cast<std::uint32_t>(layerIndex * 7919u + note * 104729u + 1u);
            RenderNote(layer, semitones, ToFrames(layer.start + step * static_cast<double>(note)), seed, samples,
                       buffer.channels, loop);
        }
    }
    if (loop) {
        ApplyLoopEcho(recipe.echo, samples, buffer.channels);
    } else {
        ApplyEcho(recipe.echo, samples, buffer.channels);
        const std::size_t fade = std::min(ToFrames(kEndFadeSeconds), samples.size() / channels);
        const std::size_t frames = samples.size() / channels;
        for (std::size_t frame = frames - fade; frame < frames; ++frame) {
            const float weight = static_cast<float>(frames - frame - 1) / static_cast<float>(fade);
            for (std::size_t channel = 0; channel < channels; ++channel) samples[frame * channels + channel] *= weight;
        }
    }
    Normalize(recipe, samples);
    buffer.samples = std::move(samples);
    return buffer;
}

}  // namespace platform
