#pragma once
// Audio: playing a sound is one line, wherever the thing happens.
//
//   // A field of the component, set in content as {"asset": "SoundKeyEaten"} (a Sound data asset):
//   platform::Ref<platform::Sound> _keyEatenSound;
//   platform::Audio::Play(_keyEatenSound);
//
//   platform::Audio::Play("SoundCoin");                           // by data asset name
//   platform::Audio::Play(_coinSound, {.gain = 0.7f, .pitch = 1.2f, .pan = -0.3f});
//
//   platform::VoiceId hum = platform::Audio::Play(_platformHum, {.loop = true});
//   platform::Audio::Stop(hum);
//
// Sounds are authored under content/data/sounds/ (sound.h describes the fields; every shipped sound is a recipe).
// Each play varies the pitch by the sound's pitchVariation, drawn from a seeded stream, so headless runs sound
// the same every time. A null reference, an engine without audio, muted effects and a play within the sound's
// cooldown all simply play nothing. A name that names no sound is one error line, once.
//
// Music loops on its own bus: Audio::PlayMusic(music) (a MusicPlayer component does it for a scene), with its
// own volume (SetMusicVolume). SetMuted(true) silences everything at once; SetMuted(false) resumes the music.
#include <string>

#include "platform/audio/mixer.h"
#include "platform/audio/play_options.h"
#include "platform/audio/sound.h"
#include "platform/core/ref.h"

namespace platform {

class Audio {
public:
    // The voice started, or 0 when nothing plays.
    static VoiceId Play(const Ref<Sound>& sound, const PlayOptions& options = {});
    static VoiceId Play(const std::string& soundName, const PlayOptions& options = {});
    // A sound that is optional in content (a default click): plays it when authored, and is silent otherwise.
    static VoiceId PlayIfAuthored(const std::string& soundName, const PlayOptions& options = {});
    // Fades a voice out over `fadeSeconds` (0: a few milliseconds).
    static void Stop(VoiceId voice, float fadeSeconds = 0);

    static void PlayMusic(const Ref<Sound>& music, float fadeSeconds = 1.0f);
    static void StopMusic(float fadeSeconds = 1.0f);

    static void SetMuted(bool muted);
    static bool Muted();
    static void SetMusicVolume(float volume);
    static float MusicVolume();
};

}  // namespace platform
