#pragma once
// A synthesis recipe: how a sound is made from oscillators instead of a file, rendered once when the sound
// loads (synthesizer.h). A recipe is a list of layers mixed together, then an optional echo, then an optional
// level normalisation.
//
//   "recipe": {
//     "duration": 0.4,                      // seconds (0.01 to 30); longer tails are cut, or wrapped when looping
//     "normalize": "Peak", "level": -6,     // None (default), Peak or Rms, to `level` dBFS
//     "echo": {"delay": 0.12, "feedback": 0.3, "mix": 0.25},
//     "layers": [{
//       "wave": "Sine",                     // Sine, Triangle, Square, Saw (band-limited) or Noise
//       "frequency": 440, "sweepTo": 660, "sweepTime": 0.1,   // an exponential pitch sweep (0: none)
//       "detune": 7,                        // cents
//       "start": 0, "length": 0.3,          // when the layer sounds, in seconds
//       "notes": [0, 4, 7], "step": 0.1,    // optional: the layer once per note (semitones), `step` s apart
//       "chord": false,                     // true: the notes sound together
//       "gain": 0.5, "pan": 0,
//       "envelope": {"attack": 0.005, "decay": 0.08, "sustain": 0.4, "release": 0.15},
//       "filter": {"kind": "LowPass", "cutoff": 2000, "sweepTo": 600, "resonance": 0.2}
//     }]
//   }
//
// The envelope: attack from silence to full, decay to `sustain`, held, then released to silence so that the
// release ends with the layer's `length`. Limits keep a recipe cheap to render: at most kMaximumLayers layers of
// at most kMaximumNotes notes each.
#include <cstddef>
#include <vector>

#include "platform/audio/sound_rules.h"
#include "platform/content/enum_names.h"
#include "platform/content/reflect.h"


namespace platform {

template <class T>
class TypeBuilder;

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class SoundFilterKind { None, LowPass, HighPass, BandPass };
enum class SoundNormalize { None, Peak, Rms };

struct SoundEnvelope {
    BoundedFloat<sound_rules::Seconds> attack{0.005f};
    BoundedFloat<sound_rules::Seconds> decay{0.05f};
    BoundedFloat<sound_rules::Unit> sustain{0.7f};
    BoundedFloat<sound_rules::Seconds> release{0.1f};
    static void Reflect(TypeBuilder<SoundEnvelope>& type);
};

struct SoundFilter {
    SoundFilterKind kind = SoundFilterKind::None;
    BoundedFloat<sound_rules::Frequency> cutoff{2000};
    BoundedFloat<sound_rules::OptionalFrequency> sweepTo{0};  // the cutoff at the note's end (0: fixed)
    BoundedFloat<sound_rules::Resonance> resonance{0};
    static void Reflect(TypeBuilder<SoundFilter>& type);
};

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    BoundedFloat<sound_rules::Frequency> frequency{440};
    BoundedFloat<sound_rules::OptionalFrequency> sweepTo{0};
    BoundedFloat<sound_rules::Seconds> sweepTime{0};  // 0: the sweep takes the whole note
    BoundedFloat<sound_rules::Detune> detune{0};
    BoundedFloat<sound_rules::Seconds> start{0};
    BoundedFloat<sound_rules::NoteSeconds> length{0.2f};
    std::vector<BoundedFloat<sound_rules::NoteOffset>> notes;
    BoundedFloat<sound_rules::Seconds> step{0};  // 0: notes follow each other, `length` apart
    bool chord = false;                           // the notes start together
    BoundedFloat<sound_rules::Unit> gain{0.5f};
    BoundedFloat<sound_rules::Pan> pan{0};
    SoundEnvelope envelope;
    SoundFilter filter;
    static void Reflect(TypeBuilder<SoundLayer>& type);
};

struct SoundEcho {
    BoundedFloat<sound_rules::EchoDelay> delay{0};
    BoundedFloat<sound_rules::Feedback> feedback{0.3f};
    BoundedFloat<sound_rules::Unit> mix{0.3f};
    static void Reflect(TypeBuilder<SoundEcho>& type);
};

struct SoundRecipe {
    static constexpr std::size_t kMaximumLayers = 32;
    static constexpr std::size_t kMaximumNotes = 64;

    BoundedFloat<sound_rules::Duration> duration{0.5f};
    std::vector<SoundLayer> layers;
    SoundEcho echo;
    SoundNormalize normalize = SoundNormalize::None;
    BoundedFloat<sound_rules::Level> level{-6};
    static void Reflect(TypeBuilder<SoundRecipe>& type);

    // True when some layer is panned away from the centre (the sound is rendered in stereo).
    bool IsStereo() const;
};

// A recipe reads its fields like any record, then checks what spans fields: layers present and within
// kMaximumLayers, notes within kMaximumNotes, every layer starting before the sound ends.
template <>
struct FieldCodec<SoundRecipe> {
    static void Read(const Json& json, SoundRecipe& value, LoadContext& context);
    static Json Write(const SoundRecipe& value, SaveContext& context);
};

}  // namespace platform

GRIPLING_ENUM_NAMES(platform::Waveform, {platform::Waveform::Sine, "Sine"}, {platform::Waveform::Triangle, "Triangle"},
                    {platform::Waveform::Square, "Square"}, {platform::Waveform::Saw, "Saw"},
                    {platform::Waveform::Noise, "Noise"})
GRIPLING_ENUM_NAMES(platform::SoundFilterKind, {platform::SoundFilterKind::None, "None"},
                    {platform::SoundFilterKind::LowPass, "LowPass"}, {platform::SoundFilterKind::HighPass, "HighPass"},
                    {platform::SoundFilterKind::BandPass, "BandPass"})
GRIPLING_ENUM_NAMES(platform::SoundNormalize, {platform::SoundNormalize::None, "None"},
                    {platform::SoundNormalize::Peak, "Peak"}, {platform::SoundNormalize::Rms, "Rms"})
