#pragma once
// Sound: a data asset that is either a file (.wav or .ogg, relative to the content folder) or a synthesis
// recipe (synthesis_recipe.h), turned into samples once when it loads. Play it with one line (audio.h):
//
//   platform::Audio::Play(_keyEatenSound);                      // a field {"asset": "SoundKeyEaten"}
//
// content/data/sounds/SoundKeyEaten.json:
//   {"type": "Sound", "gain": 0.8, "pitchVariation": 0.5, "cooldown": 0.05, "recipe": { ... }}
//   {"type": "Sound", "file": "sounds/door.ogg"}
//   {"type": "Sound", "bus": "Music", "loop": true, "recipe": { ... }}    // music: its own volume, seamless
//
// Fields: "file" or "recipe" (exactly one); "gain" (0 to 1, default 1); "pitchVariation" (semitones, up and down,
// drawn anew for every play so repeats do not sound mechanical); "cooldown" (seconds: plays sooner than this
// after the last one are dropped); "bus" (Effects or Music); "loop".
//
// A file that is missing or cannot be decoded is one error line when the sound loads; the sound then stays
// silent and the game plays on.
#include <memory>
#include <string>

#include "platform/audio/audio_bus.h"
#include "platform/audio/pcm_buffer.h"
#include "platform/audio/synthesis_recipe.h"
#include "platform/content/data_asset.h"

namespace platform {

// A sound file named by content: the path (relative to the content folder) and where it was named, for errors.
struct SoundFilePath {
    std::string path;
    std::string namedIn;  // "data/sounds/SoundDoor.json: .file"
    bool Empty() const { return path.empty(); }
};

template <>
struct FieldCodec<SoundFilePath> {
    static void Read(const Json& json, SoundFilePath& value, LoadContext& context);
    static Json Write(const SoundFilePath& value, SaveContext& context);
};

class Sound final : public DataAsset {
public:
    // The longest a sound may last: recipes are bounded by their duration field, files by this.
    static constexpr double kLongestFileSeconds = 60.0;

    static void Reflect(TypeBuilder<Sound>& type);

    // Renders the recipe or decodes the file (an error line and silence when that fails).
    void Awake() override;

    // The samples in 16 bits, or null when the sound is silent (its file failed).
    const PcmBuffer* Samples() const { return m_Samples.get(); }
    float Gain() const { return m_Gain; }
    float PitchVariation() const { return m_PitchVariation; }
    float Cooldown() const { return m_Cooldown; }
    AudioBus Bus() const { return m_Bus; }
    bool Loops() const { return m_Loop; }

    // The audio system only: when it last started this sound (unscaled seconds), for the cooldown.
    double LastPlayed() const { return m_LastPlayed; }
    void SetLastPlayed(double time) const { m_LastPlayed = time; }

    // Makes a sound from samples (tests, generated sounds), kept in 16 bits like every sound. It must outlive
    // every voice that plays it.
    static std::unique_ptr<Sound> FromSamples(const SampleBuffer& samples, AudioBus bus = AudioBus::Effects,
                                              bool loop = false);

private:
    SoundFilePath m_File;
    SoundRecipe m_Recipe;
    bool m_HasRecipe = false;
    BoundedFloat<sound_rules::Unit> m_Gain{1};
    BoundedFloat<sound_rules::PitchVariation> m_PitchVariation{0};
    BoundedFloat<sound_rules::Cooldown> m_Cooldown{0};
    AudioBus m_Bus = AudioBus::Effects;
    bool m_Loop = false;

    std::unique_ptr<const PcmBuffer> m_Samples;
    mutable double m_LastPlayed = -1e9;  // run-time state, not content

    void SetRecipe(SoundRecipe recipe);
    SoundRecipe Recipe() const { return m_Recipe; }
};

}  // namespace platform

GRIPLING_ENUM_NAMES(platform::AudioBus, {platform::AudioBus::Effects, "Effects"}, {platform::AudioBus::Music, "Music"})
