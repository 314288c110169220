#pragma once
// The valid ranges of sound content (fields are BoundedFloat<Rule>, platform/content/bounded_field.h), so a
// sound outside them fails to load with the file, the JSON path and the range expected ("expected a frequency
// from 20 to 20000 Hz, got 5").
#include "platform/content/bounded_field.h"

namespace platform {

// The ranges of sound content. Lengths stay within what one sound may last; levels within what cannot clip.
namespace sound_rules {

struct Seconds {
    static bool Accepts(float value) { return value >= 0 && value <= 30; }
    static const char* Expected() { return "a time from 0 to 30 s"; }
};
struct NoteSeconds {
    static bool Accepts(float value) { return value >= 0.001f && value <= 30; }
    static const char* Expected() { return "a length from 0.001 to 30 s"; }
};
struct Duration {
    static bool Accepts(float value) { return value >= 0.01f && value <= 30; }
    static const char* Expected() { return "a duration from 0.01 to 30 s"; }
};
struct Frequency {
    static bool Accepts(float value) { return value >= 20 && value <= 20000; }
    static const char* Expected() { return "a frequency from 20 to 20000 Hz"; }
};
struct OptionalFrequency {
    static bool Accepts(float value) { return value == 0 || (value >= 20 && value <= 20000); }
    static const char* Expected() { return "0 (none) or a frequency from 20 to 20000 Hz"; }
};
struct Unit {
    static bool Accepts(float value) { return value >= 0 && value <= 1; }
    static const char* Expected() { return "a number from 0 to 1"; }
};
struct Pan {
    static bool Accepts(float value) { return value >= -1 && value <= 1; }
    static const char* Expected() { return "a pan from -1 (left) to 1 (right)"; }
};
struct NoteOffset {
    static bool Accepts(float value) { return value >= -48 && value <= 48; }
    static const char* Expected() { return "a note offset from -48 to 48 semitones"; }
};
struct Detune {
    static bool Accepts(float value) { return value >= -100 && value <= 100; }
    static const char* Expected() { return "a detune from -100 to 100 cents"; }
};
struct PitchVariation {
    static bool Accepts(float value) { return value >= 0 && value <= 12; }
    static const char* Expected() { return "a variation from 0 to 12 semitones"; }
};
struct Resonance {
    static bool Accepts(float value) { return value >= 0 && value <= 0.95f; }
    static const char* Expected() { return "a resonance from 0 to 0.95"; }
};
struct Feedback {
    static bool Accepts(float value) { return value >= 0 && value <= 0.9f; }
    static const char* Expected() { return "a feedback from 0 to 0.9"; }
};
struct EchoDelay {
    static bool Accepts(float value) { return value == 0 || (value >= 0.01f && value <= 2); }
    static const char* Expected() { return "0 (no echo) or a delay from 0.01 to 2 s"; }
};
struct Level {
    static bool Accepts(float value) { return value >= -60 && value <= -1; }
    static const char* Expected() { return "a level from -60 to -1 dBFS"; }
};
struct Cooldown {
    static bool Accepts(float value) { return value >= 0 && value <= 10; }
    static const char* Expected() { return "a cooldown from 0 to 10 s"; }
};

}  // namespace sound_rules
}  // namespace platform
