/*
 * Starts its music when enabled and stops it when disabled, doing nothing without an audio system
 * or a music reference.
 */
#include "platform/audio/music_player.h"

#include "platform/audio/audio_system.h"
#include "platform/content/type_builder.h"

namespace platform {

void MusicPlayer::Reflect(TypeBuilder<MusicPlayer>& type) {
    type.Field("music", &MusicPlayer::music).Field("fadeSeconds", &MusicPlayer::fadeSeconds);
}

void MusicPlayer::OnEnable() {
    AudioSystem* system = AudioSystem::Find();
    if (system && music) system->PlayMusic(*music, fadeSeconds);
}

void MusicPlayer::OnDisable() {
    AudioSystem* system = AudioSystem::Find();
    // Sounds are compared by address, so another sound started since plays on.
    if (system && music && system->CurrentMusic() == music.Get()) system->StopMusic(fadeSeconds);
}

}  // namespace platform
