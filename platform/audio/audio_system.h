#pragma once
// AudioSystem: the engine's audio (one per engine, made by RegisterAudioLibrary): the mixer, the output it
// plays on (the audio device with a window, the null output headless), the master mute and the music volume.
// Game code plays sounds through the Audio facade (audio.h); the frame calls Mix at its very end.
//
// Pitch variation is drawn from a random stream of the audio system's own, seeded from the engine's seed: a
// headless run sounds the same every time, and playing (or muting) sounds never shifts the numbers the game
// draws from the engine's Random, so replays stay bit-identical whatever is heard.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/play_options.h"
#include "platform/audio/sound.h"
#include "platform/scene/engine_systems.h"

namespace platform {

class NullAudioOutput;

class AudioSystem final : public IAudioSystem {
public:
    // Plays on the audio device when the engine has a window (silently on nothing when the device will not
    // open), on the null output when headless.
    explicit AudioSystem(Engine& engine);
    // Plays on `output` (tests); `seed` seeds the pitch variation.
    AudioSystem(std::unique_ptr<AudioOutput> output, std::uint64_t seed);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio system, or null (no engine, or an engine made without the audio library).
    static AudioSystem* Find();

    // Starts `sound` (see PlayOptions); returns its voice, or 0 when nothing starts: a silent sound, muted
    // effects, or a play within the sound's cooldown.
    VoiceId Play(const Sound& sound, const PlayOptions& options = {});
    // The sound of that name among the content's data assets. A missing or broken one is one error line (once
    // per name) and silence.
    VoiceId Play(const std::string& soundName, const PlayOptions& options = {});
    // True when the content has a data asset of that name (an optional sound: play it only if authored).
    static bool HasSound(const std::string& soundName);
    // Fades a voice out (nothing when it has ended already).
    void Stop(VoiceId voice, float fadeSeconds = 0);

    // Loops `music` on the music bus, fading the music before it out; the same music again keeps playing.
    void PlayMusic(const Sound& music, float fadeSeconds = 1.0f);
    void StopMusic(float fadeSeconds = 1.0f);
    const Sound* CurrentMusic() const { return m_Music; }

    // Muting silences every sound and the music at once (effects are dropped, music holds its place); un-muting
    // resumes the music. Sounds played while muted are not heard later.
    void SetMuted(bool muted);
    bool Muted() const { return m_Muted; }
    // The music bus's volume, 0 to 1 (the sounds' own gains are on top).
    void SetMusicVolume(float volume);
    float MusicVolume() const { return m_MusicVolume; }

    // The end of the frame: the frame's commands reach the mixer together; headless, the frame is mixed.
    void Mix() override;

    // Headless only: keeps every sample mixed from now on (false with a device output).
    bool StartCapture();
    // The samples kept since StartCapture (interleaved stereo at kAudioSampleRate); empty with a device output.
    const std::vector<float>& Captured() const;

    const Mixer& GetMixer() const { return *m_Mixer; }
    Mixer& GetMixer() { return *m_Mixer; }

private:
    void Submit(const MixerCommand& command);
    float NextVariation();  // uniform in [-1, 1]

    std::unique_ptr<Mixer> m_Mixer;
    std::unique_ptr<AudioOutput> m_Output;
    NullAudioOutput* m_NullOutput = nullptr;  // m_Output when it is the null output
    std::uint64_t m_RandomState;
    VoiceId m_NextVoice = 1;
    bool m_Muted = false;
    float m_MusicVolume = 1.0f;
    const Sound* m_Music = nullptr;
    VoiceId m_MusicVoice = 0;
    bool m_ReportedFullQueue = false;
    std::set<std::string> m_ReportedNames;
};

}  // namespace platform
