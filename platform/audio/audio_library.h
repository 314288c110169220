#pragma once
#include "platform/content/reflect.h"

namespace platform {

// Registers sounds and their recipes, the music player and the audio system.
void RegisterAudioLibrary(Registration& registration);

}  // namespace platform
