/*
 * Makes the sound types and the music player known to content by name, and installs a factory that
 * builds the audio system later, when it is called with an engine, so registration itself starts
 * no audio output.
 */
#include "platform/audio/audio_library.h"

#include "platform/content/registration.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/music_player.h"
#include "platform/audio/sound.h"
#include "platform/audio/synthesis_recipe.h"
#include "platform/content/bounded_field_codec.h"

namespace platform {

void RegisterAudioLibrary(Registration& registration) {
    registration.Type<SoundEnvelope>("SoundEnvelope");
    registration.Type<SoundFilter>("SoundFilter");
    registration.Type<SoundLayer>("SoundLayer");
    registration.Type<SoundEcho>("SoundEcho");
    registration.Type<SoundRecipe>("SoundRecipe");
    registration.Type<Sound>("Sound");
    registration.Type<MusicPlayer>("MusicPlayer");
    registration.Setup().audio = [](Engine& engine) { return std::make_unique<AudioSystem>(engine); };
}

}  // namespace platform
