#pragma once
// Mixer: a fixed pool of voices summed into the output, behind a command queue.
//
// Threads: the game thread calls Submit and Publish (through the audio system); the output calls Render, from
// the audio device's own thread on the desktop, or from the game thread at the end of each frame headless.
// Render never allocates and never waits: it takes the published commands off a lock-free ring, then mixes.
//
// A voice plays one sound's samples at a pitch (a playback rate, linearly interpolated), a gain and a pan, on
// a bus (effects or music, each with its own gain). When every voice is busy a new effect takes over the oldest
// effect voice; music voices are never taken. Starts fade in over a millisecond and stops fade out over five,
// so neither clicks. The master gain mutes everything: once faded out, effects are dropped and music holds its
// place until un-muted. The sum goes through the limiter, so the output never reaches full scale.
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/audio_bus.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/command_queue.h"
#include "platform/audio/limiter.h"
#include "platform/audio/pcm_buffer.h"

namespace platform {

using VoiceId = std::uint32_t;  // 0: no voice

struct MixerCommand {
    enum class Kind : std::uint8_t { Play, Stop, SetBusGain, SetMuted };
    Kind kind = Kind::Play;
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
    bool muted = false;
    VoiceId voice = 0;
    const PcmBuffer* samples = nullptr;  // lives as long as the engine's sounds
    float gain = 1;                         // the voice's gain, or the bus gain
    float pan = 0;                          // -1 left to 1 right
    float pitch = 1;                        // playback rate
    float fadeSeconds = 0;                  // fade in (Play) or out (Stop); 0 for the default
};

class Mixer final : public AudioSource {
public:
    static constexpr int kVoices = 32;
    static constexpr int kBlockFrames = 256;
    static constexpr std::size_t kQueueCapacity = 1024;
    static constexpr float kLowestPitch = 0.125f;
    static constexpr float kHighestPitch = 8.0f;

    Mixer();

    // ---- Game thread ----
    // Stages a command; false when the queue is full (the command is dropped).
    bool Submit(const MixerCommand& command) { return m_Commands.Push(command); }
    // Hands the staged commands to the mixer (the end of the frame).
    void Publish() { m_Commands.Publish(); }
    // Voices sounding after the latest Render (for tests and overlays).
    int ActiveVoices() const { return m_ActiveVoices.load(std::memory_order_relaxed); }

    // ---- Output thread ----
    void Render(float* interleaved, int frames) override;

private:
    struct Voice {
        VoiceId id = 0;  // 0: free
        const PcmBuffer* samples = nullptr;
        std::uint64_t position = 0;  // frames, 32.32 fixed point
        std::uint64_t step = 0;      // frames per output frame, 32.32 fixed point
        float left = 1, right = 1;   // gain times pan, per side, times a 16-bit step (PcmBuffer::kScale)
        float fade = 0;              // 0 to 1
        float fadeStep = 0;          // per frame; negative while stopping (freed at 0)
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        std::uint64_t startOrder = 0;
    };

    void Apply(const MixerCommand& command);
    void Start(const MixerCommand& command);
    Voice* FreeVoice();
    void RenderBlock(float* interleaved, int frames);
    // Adds one voice into the block; false once the voice has ended.
    bool MixVoice(Voice& voice, const std::array<float, 2>& busStart, const std::array<float, 2>& busEnd, float* mix,
                  int frames);

    CommandQueue<MixerCommand, kQueueCapacity> m_Commands;
    std::array<Voice, kVoices> m_Voices{};
    std::uint64_t m_NextStartOrder = 1;
    std::array<float, 2> m_BusGain{1, 1};        // the gains asked for, by bus
    std::array<float, 2> m_BusGainApplied{1, 1};  // the gains at the end of the last block (ramped)
    bool m_Muted = false;
    float m_Master = 1;  // ramps to 0 when muted
    bool m_LastBlockSilent = true;
    Limiter m_Limiter;
    std::atomic<int> m_ActiveVoices{0};
};

}  // namespace platform
