/*
 * Turns queued commands into voice state, then sums the sounding voices into the output in blocks.
 * Render drains the commands once, before its first block, so a command takes effect at the start
 * of a Render call. Each block adds the voices into a local buffer, ramps the master gain and
 * limits the sum before copying it out. A slot whose id is 0 is free, and the voice, gain and mute
 * state is touched only from within Render, so it needs no locks.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double kFixedOne = 4294967296.0;  // 1.0 in 32.32 fixed point
constexpr float kFixedFraction = 1.0f / 4294967296.0f;
constexpr float kStartFadeFrames = 48;   // 1 ms
constexpr float kStopFadeFrames = 240;   // 5 ms
constexpr float kMasterFadeFrames = 240;

// The value between two 16-bit samples, `weight` of the way from the first to the second, in steps (a voice's
// side gains carry the scale of a step, so no sample is scaled on its own).
float Interpolated(std::int16_t first, std::int16_t second, float weight) {
    const float from = static_cast<float>(first);
    return from + (static_cast<float>(second) - from) * weight;
}

// A positive duration lasts at least one frame, so a fade step of 1 / frames never exceeds 1; zero
// or less picks the fallback.
float FadeFrames(float seconds, float fallback) {
    return seconds > 0 ? std::max(1.0f, seconds * static_cast<float>(kAudioSampleRate)) : fallback;
}

}  // namespace

Mixer::Mixer() = default;

void Mixer::Render(float* interleaved, int frames) {
    m_Commands.Drain([this](const MixerCommand& command) { Apply(command); });
    // The block buffer in RenderBlock holds kBlockFrames frames, so longer requests are split: 600
    // frames become 256, 256 and 88.
    for (int done = 0; done < frames;) {
        const int block = std::min(kBlockFrames, frames - done);
        RenderBlock(interleaved + static_cast<std::ptrdiff_t>(done) * kAudioChannels, block);
        done += block;
    }
    int active = 0;
    for (const Voice& voice : m_Voices) active += voice.id != 0;
    m_ActiveVoices.store(active, std::memory_order_relaxed);
}

void Mixer::Apply(const MixerCommand& command) {
    switch (command.kind) {
        case MixerCommand::Kind::Play:
            Start(command);
            break;
        case MixerCommand::Kind::Stop:
            for (Voice& voice : m_Voices) {
                // Free slots have id 0 too, so a Stop for voice 0 must not match them.
                if (voice.id != command.voice || voice.id == 0) continue;
                if (voice.fade <= 0)
                    voice.id = 0;  // not heard yet: nothing to fade
                else
                    voice.fadeStep = -1.0f / FadeFrames(command.fadeSeconds, kStopFadeFrames);
            }
            break;
        case MixerCommand::Kind::SetBusGain:
            // Sets only the target; the next audible block ramps to it.
            m_BusGain[static_cast<int>(command.bus)] = command.gain;
            break;
        case MixerCommand::Kind::SetMuted:
            m_Muted = command.muted;
            if (m_Muted && m_LastBlockSilent) m_Master = 0;  // nothing heard yet: nothing to fade out
            break;
    }
}

// Returns null only when every slot holds music, and Start then drops the new sound.
Mixer::Voice* Mixer::FreeVoice() {
    Voice* oldestEffect = nullptr;
    for (Voice& voice : m_Voices) {
        if (voice.id == 0) return &voice;
        if (voice.bus == AudioBus::Effects && (!oldestEffect || voice.startOrder < oldestEffect->startOrder))
            oldestEffect = &voice;
    }
    return oldestEffect;
}

void Mixer::Start(const MixerCommand& command) {
    if (!command.samples || command.samples->Empty() || command.voice == 0) return;
    // Music still takes a slot while muted, so it is there to be heard after un-muting.
    if (m_Muted && command.bus == AudioBus::Effects) return;
    Voice* voice = FreeVoice();
    if (!voice) return;
    const float pitch = std::clamp(command.pitch, kLowestPitch, kHighestPitch);
    const float pan = std::clamp(command.pan, -1.0f, 1.0f);
    voice->id = command.voice;
    voice->samples = command.samples;
    voice->position = 0;
    // A pitch of 1.5 becomes 6442450944: one whole frame in the high 32 bits, half a frame in the
    // low ones. The clamp above keeps the step above zero, so a voice always advances.
    voice->step = static_cast<std::uint64_t>(std::llround(static_cast<double>(pitch) * kFixedOne));
    // The centre plays at full level on both sides; a side fades the other one out.
    const float gain = command.gain * PcmBuffer::kScale;
    // A pan of 0.5 leaves the right side at 1 and lowers the left to cos(45 degrees), about 0.71.
    voice->left = gain * std::cos(std::max(0.0f, pan) * std::numbers::pi_v<float> / 2.0f);
    voice->right = gain * std::cos(std::max(0.0f, -pan) * std::numbers::pi_v<float> / 2.0f);
    voice->fade = 0;
    voice->fadeStep = 1.0f / FadeFrames(command.fadeSeconds, kStartFadeFrames);
    voice->bus = command.bus;
    voice->loop = command.loop;
    voice->startOrder = m_NextStartOrder++;
}

void Mixer::RenderBlock(float* interleaved, int frames) {
    std::array<float, kBlockFrames * kAudioChannels> mix;
    std::fill_n(mix.begin(), frames * kAudioChannels, 0.0f);

    // Voices are not advanced here, which is how music keeps its position. Commands are still
    // applied, since Render drains them before any block.
    if (m_Muted && m_Master <= 0.0f) {
        // Silent: effects are dropped, music holds its place until un-muted.
        for (Voice& voice : m_Voices)
            if (voice.bus == AudioBus::Effects) voice.id = 0;
        std::fill_n(interleaved, frames * kAudioChannels, 0.0f);
        m_LastBlockSilent = true;
        return;
    }

    // Every voice in the block gets the same ramp, so the applied gains are updated only after the
    // loop.
    const std::array<float, 2> busStart = m_BusGainApplied;
    const std::array<float, 2> busEnd = m_BusGain;
    for (Voice& voice : m_Voices)
        if (voice.id != 0 && !MixVoice(voice, busStart, busEnd, mix.data(), frames)) voice.id = 0;
    m_BusGainApplied = m_BusGain;

    // A full fade takes 240 frames, so muting from full level fades within one 256-frame block and
    // the next full block takes the silent branch above.
    const float masterTarget = m_Muted ? 0.0f : 1.0f;
    for (int frame = 0; frame < frames; ++frame) {
        if (m_Master != masterTarget)
            m_Master = m_Master < masterTarget ? std::min(masterTarget, m_Master + 1.0f / kMasterFadeFrames)
                                               : std::max(masterTarget, m_Master - 1.0f / kMasterFadeFrames);
        mix[2 * frame] *= m_Master;
        mix[2 * frame + 1] *= m_Master;
    }
    m_Limiter.Process(mix.data(), frames);
    std::copy_n(mix.begin(), frames * kAudioChannels, interleaved);
    // Remembered for a later mute command, which skips the fade when there is nothing to fade.
    m_LastBlockSilent = std::all_of(mix.begin(), mix.begin() + frames * kAudioChannels, [](float x) { return x == 0; });
}

// The high 32 bits of the position are the frame index and the low 32 the fraction between that
// frame and the next.
bool Mixer::MixVoice(Voice& voice, const std::array<float, 2>& busStart, const std::array<float, 2>& busEnd,
                     float* mix, int frames) {
    const PcmBuffer& buffer = *voice.samples;
    const std::int16_t* data = buffer.samples.data();
    const std::uint64_t length = buffer.Frames();
    const std::uint64_t end = length << 32;
    const int bus = static_cast<int>(voice.bus);
    const float busFrom = busStart[bus];
    // From 1 to 0.5 over 256 frames the step is about -0.002; the last frame stops one step short
    // and the next block starts on the target.
    const float busStep = (busEnd[bus] - busFrom) / static_cast<float>(frames);
    const bool stereo = buffer.channels == 2;

    for (int frame = 0; frame < frames; ++frame) {
        if (voice.position >= end) {
            if (!voice.loop) return false;
            // The remainder keeps the overshoot, so the loop stays in time: in a 100-frame loop,
            // position 101.5 continues at 1.5.
            voice.position %= end;
        }
        // Advanced before use, so a voice that has been mixed has a fade above 0; Apply relies on
        // this to spot voices not heard yet.
        voice.fade += voice.fadeStep;
        if (voice.fadeStep > 0 && voice.fade >= 1.0f) {
            voice.fade = 1.0f;
            voice.fadeStep = 0;
        } else if (voice.fadeStep < 0 && voice.fade <= 0.0f) {
            return false;
        }
        const std::uint64_t index = voice.position >> 32;
        // The last frame blends into the first when looping and into itself otherwise, so nothing
        // is read past the end.
        const std::uint64_t next = index + 1 < length ? index + 1 : (voice.loop ? 0 : index);
        const float weight = static_cast<float>(voice.position & 0xFFFFFFFFu) * kFixedFraction;
        const float gain = voice.fade * (busFrom + busStep * static_cast<float>(frame));
        if (stereo) {
            const float left = Interpolated(data[2 * index], data[2 * next], weight);
            const float right = Interpolated(data[2 * index + 1], data[2 * next + 1], weight);
            mix[2 * frame] += left * voice.left * gain;
            mix[2 * frame + 1] += right * voice.right * gain;
        } else {
            const float sample = Interpolated(data[index], data[next], weight);
            mix[2 * frame] += sample * voice.left * gain;
            mix[2 * frame + 1] += sample * voice.right * gain;
        }
        voice.position += voice.step;
    }
    return true;
}

}  // namespace platform
