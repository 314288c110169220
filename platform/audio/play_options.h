#pragma once
// How one play of a sound differs from the sound as authored.
namespace platform {

struct PlayOptions {
    float gain = 1;   // times the sound's own gain
    float pitch = 1;  // a playback rate: 2 is an octave up; the sound's pitch variation is applied on top
    float pan = 0;    // -1 left, 0 centre, 1 right
    bool loop = false;  // plays until stopped (a looping sound loops anyway)
};

}  // namespace platform
