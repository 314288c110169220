/*
 * Turns requests to play, stop, mute and set the volume into MixerCommands for a Mixer, from which
 * an AudioOutput takes its samples. Cooldown, pitch variation and voice ids are settled here,
 * before a command is submitted. Effects and music draw their ids from one counter, and 0 means no
 * voice. An output is in place from construction on: the given one if it starts, otherwise a null
 * output, which can also capture. Mix closes a frame by publishing the commands and then ending
 * the output's frame.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/device_audio_output.h"
#include "platform/audio/null_audio_output.h"
#include "platform/content/asset_database.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/core/time.h"
#include "platform/render/render_device.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

// Keeps the audio stream apart from the seed's other uses.
constexpr std::uint64_t kAudioStream = 0xA0D10F5EEDull;

// Steps `state` by a fixed amount and returns a scrambled copy, so the same starting seed gives
// the same sequence.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t value = (state += 0x9E3779B97F4A7C15ull);
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// Null when headless or without a window; the constructor then falls back to the null output
// without a warning.
std::unique_ptr<AudioOutput> DeviceOutputFor(Engine& engine) {
    if (engine.Options().headless) return nullptr;
    WindowBackend* window = engine.Service<RenderDevice>().Window();
    if (!window) return nullptr;
    return std::make_unique<DeviceAudioOutput>(*window);
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : AudioSystem(DeviceOutputFor(engine), engine.Options().seed) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output, std::uint64_t seed)
    : m_Mixer(std::make_unique<Mixer>()), m_Output(std::move(output)), m_RandomState(seed ^ kAudioStream) {
    if (m_Output && !m_Output->Start(*m_Mixer)) {
        log::Warning("No audio device could be opened; the game runs without sound.");
        m_Output.reset();
    }
    if (!m_Output) {
        auto null = std::make_unique<NullAudioOutput>();
        // m_Output owns the object; this plain pointer also marks that capturing is possible.
        m_NullOutput = null.get();
        m_Output = std::move(null);
        m_Output->Start(*m_Mixer);
    }
}

AudioSystem::~AudioSystem() {
    // The device's thread must be done with the mixer before the mixer goes.
    m_Output->Stop();
}

AudioSystem* AudioSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return dynamic_cast<AudioSystem*>(Engine::Current().Systems().audio.get());
}

float AudioSystem::NextVariation() {
    const std::uint64_t bits = SplitMix(m_RandomState) >> 40;  // 24 bits
    // 24 bits fit a float exactly: 0 gives -1, 2^23 gives 0, and the largest value, 2^24 - 1,
    // gives just under 1.
    return static_cast<float>(bits) / static_cast<float>(1u << 23) - 1.0f;
}

void AudioSystem::Submit(const MixerCommand& command) {
    // Only the first refused command is logged, so a full queue does not flood the log.
    if (m_Mixer->Submit(command) || m_ReportedFullQueue) return;
    m_ReportedFullQueue = true;
    log::Warning("Audio: the mixer has not taken its commands for a while; new sounds are dropped until it does.");
}

VoiceId AudioSystem::Play(const Sound& sound, const PlayOptions& options) {
    const PcmBuffer* samples = sound.Samples();
    if (!samples || samples->Empty()) return 0;
    // Muted effects are dropped, not queued: a looping effect asked for while muted does not start
    // on unmuting. Sounds on the music bus still go through.
    if (m_Muted && sound.Bus() == AudioBus::Effects) return 0;
    const double now = Time::UnscaledTime();
    // Unscaled time keeps the cooldown independent of the game's time scale. A refused play leaves
    // the stored time alone, so repeated requests do not extend the wait.
    if (sound.Cooldown() > 0 && now - sound.LastPlayed() < static_cast<double>(sound.Cooldown())) return 0;
    sound.SetLastPlayed(now);

    float pitch = options.pitch;
    // The variation is in semitones: 2 with a draw of -0.5 gives 2^(-1/12), about 0.94 times the
    // pitch. Sounds without variation take no draw and leave the random sequence where it was.
    if (sound.PitchVariation() > 0) pitch *= std::exp2(sound.PitchVariation() * NextVariation() / 12.0f);
    MixerCommand command;
    command.kind = MixerCommand::Kind::Play;
    command.bus = sound.Bus();
    command.loop = options.loop || sound.Loops();
    command.voice = m_NextVoice;
    command.samples = samples;
    command.gain = std::max(0.0f, options.gain) * sound.Gain();
    command.pan = options.pan;
    command.pitch = pitch;
    // On wrapping round, 0 is skipped because callers read it as nothing playing.
    if (++m_NextVoice == 0) m_NextVoice = 1;
    Submit(command);
    return command.voice;
}

bool AudioSystem::HasSound(const std::string& soundName) {
    return Engine::HasCurrent() && AssetDatabase::Current().HasAsset(soundName);
}

VoiceId AudioSystem::Play(const std::string& soundName, const PlayOptions& options) {
    auto report = [&](const std::string& message) {
        // The insert succeeds only the first time a name fails, which limits each name to one
        // error line.
        if (m_ReportedNames.insert(soundName).second)
            log::Error("Audio.Play(" + Quoted(soundName) + "): " + message + "; it stays silent.");
        return VoiceId{0};
    };
    AssetDatabase& assets = AssetDatabase::Current();
    if (!assets.HasAsset(soundName)) {
        return report("there is no such data asset" + DidYouMean(soundName, assets.AssetNames()));
    }
    // Loading can throw on a broken asset; catching it here turns that into a reported, silent
    // play.
    try {
        const Sound* sound = dynamic_cast<const Sound*>(&assets.LoadAsset(soundName));
        if (!sound) return report("the data asset is not a Sound");
        return Play(*sound, options);
    } catch (const std::exception& error) {
        return report(error.what());
    }
}

void AudioSystem::Stop(VoiceId voice, float fadeSeconds) {
    if (voice == 0) return;
    MixerCommand command;
    command.kind = MixerCommand::Kind::Stop;
    command.voice = voice;
    command.fadeSeconds = fadeSeconds;
    Submit(command);
}

void AudioSystem::PlayMusic(const Sound& music, float fadeSeconds) {
    // Asking again for the current music lets it run on instead of restarting it.
    if (m_Music == &music && m_MusicVoice != 0) return;
    // The old track goes even if the new one turns out to have no samples.
    StopMusic(fadeSeconds);
    const PcmBuffer* samples = music.Samples();
    if (!samples || samples->Empty()) return;
    MixerCommand command;
    command.kind = MixerCommand::Kind::Play;
    command.bus = AudioBus::Music;
    command.loop = true;
    command.voice = m_NextVoice;
    command.samples = samples;
    command.gain = music.Gain();
    command.fadeSeconds = fadeSeconds;
    if (++m_NextVoice == 0) m_NextVoice = 1;
    Submit(command);
    m_Music = &music;
    m_MusicVoice = command.voice;
}

void AudioSystem::StopMusic(float fadeSeconds) {
    // With no music playing the voice is 0, which Stop ignores.
    Stop(m_MusicVoice, fadeSeconds);
    m_Music = nullptr;
    m_MusicVoice = 0;
}

void AudioSystem::SetMuted(bool muted) {
    if (muted == m_Muted) return;
    m_Muted = muted;
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetMuted;
    command.muted = muted;
    Submit(command);
}

void AudioSystem::SetMusicVolume(float volume) {
    m_MusicVolume = std::clamp(volume, 0.0f, 1.0f);
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetBusGain;
    command.bus = AudioBus::Music;
    command.gain = m_MusicVolume;
    Submit(command);
}

void AudioSystem::Mix() {
    // Publishing comes first because an output without its own clock mixes the frame inside
    // EndFrame.
    m_Mixer->Publish();
    m_Output->EndFrame(static_cast<double>(Time::UnscaledDeltaTime()));
}

bool AudioSystem::StartCapture() {
    if (!m_NullOutput) return false;
    m_NullOutput->StartCapture();
    return true;
}

const std::vector<float>& AudioSystem::Captured() const {
    // Static, so the returned reference stays valid when there is no null output.
    static const std::vector<float> kNothing;
    return m_NullOutput ? m_NullOutput->Captured() : kNothing;
}

}  // namespace platform
