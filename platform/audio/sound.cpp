/*
 * Turns the JSON fields of a Sound into 16-bit samples. The path codec checks the form of a file
 * name while the fields are read, and Awake then renders the recipe or decodes the file into
 * m_Samples. Awake decides from m_File and m_HasRecipe, so the fields must be in place before it
 * runs. A file that fails to load is logged and leaves m_Samples null.
 */
#include "platform/audio/sound.h"

#include <filesystem>

#include "platform/audio/sound_file.h"
#include "platform/audio/synthesizer.h"
#include "platform/content/asset_database.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace platform {

Json FieldCodec<SoundFilePath>::Write(const SoundFilePath& value, SaveContext&) { return value.path; }

void FieldCodec<SoundFilePath>::Read(const Json& json, SoundFilePath& value, LoadContext& context) {
    static const char* const kExpected = "a file path relative to the content folder, such as \"sounds/door.ogg\"";
    if (!json.is_string()) context.Expected(kExpected, json);
    const std::string text = json.get<std::string>();
    const std::filesystem::path path(text);
    if (text.empty() || path.is_absolute()) context.Expected(kExpected, json);
    // Whole path components are compared, so "a/../b.ogg" is refused although it stays inside,
    // while "a..b.ogg" passes.
    for (const auto& part : path)
        if (part == "..") context.Fail("expected a file inside the content folder, got \"" + text + "\"");
    const std::string extension = path.extension().string();
    if (extension != ".wav" && extension != ".ogg")
        context.Fail("expected a .wav or .ogg file, got \"" + text + "\"");
    value.path = text;
    // Kept because Awake has no LoadContext when it reports a file that fails to load.
    value.namedIn = context.File() + ": " + context.Path();
}

void Sound::Reflect(TypeBuilder<Sound>& type) {
    type.Field("file", &Sound::m_File)
        .Property("recipe", &Sound::Recipe, &Sound::SetRecipe)
        .Field("gain", &Sound::m_Gain)
        .Field("pitchVariation", &Sound::m_PitchVariation)
        .Field("cooldown", &Sound::m_Cooldown)
        .Field("bus", &Sound::m_Bus)
        .Field("loop", &Sound::m_Loop);
}

void Sound::SetRecipe(SoundRecipe recipe) {
    m_Recipe = std::move(recipe);
    m_HasRecipe = true;
}

void Sound::Awake() {
    // The two sides are equal in both bad cases: true and true when both are given, false and
    // false when neither is.
    if (m_HasRecipe == !m_File.Empty()) {
        log::Error("Sound \"" + Name() + "\": give it either a \"file\" or a \"recipe\"" +
                   (m_HasRecipe ? ", not both" : "") + "; it stays silent.");
        return;
    }
    if (m_HasRecipe) {
        m_Samples = std::make_unique<const PcmBuffer>(PcmBuffer::From(RenderRecipe(m_Recipe, m_Loop)));
        return;
    }
    // Without a current engine the folder is empty, and the path then resolves against the working
    // directory.
    const std::filesystem::path folder =
        Engine::HasCurrent() ? AssetDatabase::Current().ContentDirectory() : std::filesystem::path();
    try {
        m_Samples = std::make_unique<const PcmBuffer>(
            PcmBuffer::From(LoadSoundFile(folder / m_File.path, kLongestFileSeconds)));
    } catch (const AudioFileError& error) {
        log::Error(m_File.namedIn + ": the sound file \"" + m_File.path + "\" " + error.what() +
                   "; the sound stays silent.");
    }
}

// Fills m_Samples directly and takes the place of Awake, which would log an error here because
// neither source is set.
std::unique_ptr<Sound> Sound::FromSamples(const SampleBuffer& samples, AudioBus bus, bool loop) {
    auto sound = std::make_unique<Sound>();
    sound->m_Samples = std::make_unique<const PcmBuffer>(PcmBuffer::From(samples));
    sound->m_Bus = bus;
    sound->m_Loop = loop;
    return sound;
}

}  // namespace platform
