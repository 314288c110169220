/*
 * Static front door to the running AudioSystem: each call looks the system up afresh and forwards
 * to it, so callers need no pointer to it. Without a system, plays return 0, setters do nothing
 * and getters answer false or 0. Nothing is remembered here, so a volume or mute set before the
 * system exists is lost.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_system.h"

namespace platform {

VoiceId Audio::Play(const Ref<Sound>& sound, const PlayOptions& options) {
    AudioSystem* system = AudioSystem::Find();
    const Sound* target = sound.Get();
    return system && target ? system->Play(*target, options) : 0;
}

VoiceId Audio::Play(const std::string& soundName, const PlayOptions& options) {
    AudioSystem* system = AudioSystem::Find();
    return system ? system->Play(soundName, options) : 0;
}

VoiceId Audio::PlayIfAuthored(const std::string& soundName, const PlayOptions& options) {
    AudioSystem* system = AudioSystem::Find();
    // Checked first because playing an unknown name logs an error; an asset that exists but is not
    // a Sound still reports one.
    return system && AudioSystem::HasSound(soundName) ? system->Play(soundName, options) : 0;
}

void Audio::Stop(VoiceId voice, float fadeSeconds) {
    if (AudioSystem* system = AudioSystem::Find()) system->Stop(voice, fadeSeconds);
}

void Audio::PlayMusic(const Ref<Sound>& music, float fadeSeconds) {
    AudioSystem* system = AudioSystem::Find();
    if (system && music) system->PlayMusic(*music, fadeSeconds);
}

void Audio::StopMusic(float fadeSeconds) {
    if (AudioSystem* system = AudioSystem::Find()) system->StopMusic(fadeSeconds);
}

void Audio::SetMuted(bool muted) {
    if (AudioSystem* system = AudioSystem::Find()) system->SetMuted(muted);
}

bool Audio::Muted() {
    AudioSystem* system = AudioSystem::Find();
    return system && system->Muted();
}

void Audio::SetMusicVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Find()) system->SetMusicVolume(volume);
}

float Audio::MusicVolume() {
    AudioSystem* system = AudioSystem::Find();
    return system ? system->MusicVolume() : 0.0f;
}

}  // namespace platform
