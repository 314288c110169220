#pragma once
// The mixer's buses: each has a gain of its own (the music volume is the music bus's gain).
namespace platform {

enum class AudioBus { Effects = 0, Music = 1 };

}  // namespace platform
