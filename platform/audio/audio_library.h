#pragma once
#include "platform/content/registration.h"

namespace platform {

// Registers sounds and their recipes, the music player and the audio system.
void RegisterAudioLibrary(Registration& registration);

}  // namespace platform
