// Sounds as content: a broken field fails to load with the file, the JSON path and what was expected; a sound
// file that is missing or broken is one error line, the sound stays silent and the run goes on; a file that is
// fine plays.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "platform/audio/wav_file.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test fills a temporary content folder of its own, then starts the engine on it. The files
// have to be written before StartEngine, which is why the tests do all their writing first.
class SoundContentTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Write("resources/AppsSettings.json", R"({"type": "AppsSettings", "autoInitialize": false})");  // no ads here
    }
    // Writes one file below the content folder, replacing any that is there. An output stream does
    // not create folders, so the parents are made first; binary mode keeps the bytes as given. The
    // stream is a temporary and closes at the end of its statement, so the file is complete on
    // return.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = m_Content.Path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // GoogleTest builds a new fixture for each test, so no test sees another's files.
    gripling::test::TemporaryDirectory m_Content;
};

TEST_F(SoundContentTest, BrokenFieldsNameTheFileThePathAndWhatWasExpected) {
    struct Case {
        const char* name;
        std::string json;
        const char* message;
    };
    // One layer over the limit of 32. The separator goes before every entry but the first, since
    // JSON allows no trailing comma.
    std::string thirtyThreeLayers;
    for (int layer = 0; layer < 33; ++layer) thirtyThreeLayers += std::string(layer ? ", " : "") + "{}";
    std::string sixtyFiveNotes;
    // Likewise one note over the limit of 64.
    for (int note = 0; note < 65; ++note) sixtyFiveNotes += std::string(note ? ", " : "") + "0";
    // Each case breaks one field and leaves the rest valid, so the message can only come from that
    // field. The messages are fragments to search for; most begin at the file name, and the first
    // also pins the folder. Limits are probed close by: a start of 0.5 in a sound of 0.5 s shows
    // that the end itself is already too late.
    const Case cases[] = {
        {"LowFrequency", R"({"type": "Sound", "recipe": {"layers": [{"frequency": 5}]}})",
         "data/sounds/LowFrequency.json: recipe.layers[0].frequency: expected a frequency from 20 to 20000 Hz, got 5"},
        {"LongDuration", R"({"type": "Sound", "recipe": {"duration": 31, "layers": [{}]}})",
         "LongDuration.json: recipe.duration: expected a duration from 0.01 to 30 s, got 31"},
        {"NoLayers", R"({"type": "Sound", "recipe": {"layers": []}})",
         "NoLayers.json: recipe.layers: expected at least one layer"},
        {"TooManyLayers", R"({"type": "Sound", "recipe": {"layers": [)" + thirtyThreeLayers + "]}}",
         "TooManyLayers.json: recipe.layers: expected at most 32 layers, got 33"},
        {"TooManyNotes", R"({"type": "Sound", "recipe": {"layers": [{}, {"notes": [)" + sixtyFiveNotes + "]}]}}",
         "TooManyNotes.json: recipe.layers[1].notes: expected at most 64 notes, got 65"},
        {"LateLayer", R"({"type": "Sound", "recipe": {"duration": 0.5, "layers": [{"start": 0.5}]}})",
         "LateLayer.json: recipe.layers[0].start: expected a start before the sound's end at 0.5 s, got 0.5"},
        {"UnknownWave", R"({"type": "Sound", "recipe": {"layers": [{"wave": "Sawtooth"}]}})",
         "UnknownWave.json: recipe.layers[0].wave: expected one of Sine, Triangle, Square, Saw, Noise"},
        {"MisspeltField", R"({"type": "Sound", "recipe": {"layers": [{"frequncy": 300}]}})",
         "SoundLayer has no field \"frequncy\"; did you mean \"frequency\"?"},
        {"LoudGain", R"({"type": "Sound", "gain": 1.5, "recipe": {"layers": [{}]}})",
         "LoudGain.json: gain: expected a number from 0 to 1, got 1.5"},
        {"WideVariation", R"({"type": "Sound", "pitchVariation": 13, "recipe": {"layers": [{}]}})",
         "WideVariation.json: pitchVariation: expected a variation from 0 to 12 semitones, got 13"},
        {"ResonantFilter", R"({"type": "Sound", "recipe": {"layers": [{"filter": {"resonance": 1}}]}})",
         "recipe.layers[0].filter.resonance: expected a resonance from 0 to 0.95, got 1"},
        {"RunawayEcho", R"({"type": "Sound", "recipe": {"echo": {"delay": 0.2, "feedback": 1}, "layers": [{}]}})",
         "RunawayEcho.json: recipe.echo.feedback: expected a feedback from 0 to 0.9, got 1"},
        {"OutsideFile", R"({"type": "Sound", "file": "../secret.wav"})",
         "OutsideFile.json: file: expected a file inside the content folder, got \"../secret.wav\""},
        {"OtherKind", R"({"type": "Sound", "file": "sounds/tune.mp3"})",
         "OtherKind.json: file: expected a .wav or .ogg file, got \"sounds/tune.mp3\""},
    };
    // The file name without its extension is the name LoadAsset looks for later, so case names
    // must differ.
    for (const Case& broken : cases) Write(std::string("data/sounds/") + broken.name + ".json", broken.json);
    // Starting is outside the try block: broken sounds may lie in the folder without stopping the
    // engine, and the error is expected only when one is loaded.
    StartEngine(m_Content.Path());
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        // Only ContentError counts as the right failure; another exception type would leave the
        // loop and fail the test. ADD_FAILURE does not return, so the remaining cases still run
        // after one loads by mistake.
        try {
            platform::AssetDatabase::Current().LoadAsset(broken.name);
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(broken.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(SoundContentTest, AMissingOrBrokenSoundFileIsOneErrorLineAndTheRunGoesOnSilently) {
    // RIFF and WAVE stand where a reader looks for them, so the file passes as a WAV and fails
    // later, for want of a format chunk.
    Write("sounds/broken.wav", "RIFF....WAVEjunk");
    // This one begins with the Ogg page marker but holds no stream after it.
    Write("sounds/broken.ogg", "OggS not really");
    Write("data/sounds/Missing.json", R"({"type": "Sound", "file": "sounds/missing.wav"})");
    Write("data/sounds/BrokenWav.json", R"({"type": "Sound", "file": "sounds/broken.wav"})");
    Write("data/sounds/BrokenOgg.json", R"({"type": "Sound", "file": "sounds/broken.ogg"})");
    // Neither and Both are valid JSON with valid fields; what is wrong is the combination, so they
    // are reported as a log line and not as a ContentError.
    Write("data/sounds/Neither.json", R"({"type": "Sound", "gain": 0.5})");
    Write("data/sounds/Both.json",
          R"({"type": "Sound", "file": "sounds/broken.wav", "recipe": {"layers": [{}]}})");
    // One player for each of the five sounds, so every one is asked to play and has its chance to
    // log.
    Write("scenes/Broken.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MusicPlayer", "music": {"asset": "Missing"}}]},
        {"name": "B", "components": [{"type": "MusicPlayer", "music": {"asset": "BrokenWav"}}]},
        {"name": "C", "components": [{"type": "MusicPlayer", "music": {"asset": "BrokenOgg"}}]},
        {"name": "D", "components": [{"type": "MusicPlayer", "music": {"asset": "Neither"}}]},
        {"name": "E", "components": [{"type": "MusicPlayer", "music": {"asset": "Both"}}]}]})");
    // In place before the engine starts, so an error logged early would be counted as well.
    platform::log::Capture log;
    StartEngine(m_Content.Path());
    // Capturing begins before the scene loads, so a sound made by the players' first frame could
    // not slip by.
    platform::AudioSystem::Find()->StartCapture();
    LoadScene("Broken");
    for (int play = 0; play < 3; ++play) platform::Audio::Play("NoSuchSound");  // reported once
    // At 800 audio frames a step, 30 steps are half a second of output.
    Step(30);

    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == platform::log::Level::Error) errors.push_back(line.text);
    // Five sounds and one unknown name make six, although that name is played three times. The
    // exact count catches repeats and extra lines, which the fragment searches below would not.
    ASSERT_EQ(errors.size(), 6u) << ::testing::PrintToString(errors);
    // True when any error holds the fragment. Lines are not used up by a match, so it is the count
    // above, together with six different fragments, that ties each line to one cause.
    auto logged = [&](const std::string& fragment) {
        for (const auto& error : errors)
            if (error.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("data/sounds/Missing.json: file: the sound file \"sounds/missing.wav\" does not exist; the "
                       "sound stays silent."));
    EXPECT_TRUE(logged("BrokenWav.json: file: the sound file \"sounds/broken.wav\" has no format chunk"));
    EXPECT_TRUE(logged("BrokenOgg.json: file: the sound file \"sounds/broken.ogg\" is not an Ogg Vorbis stream"));
    EXPECT_TRUE(logged("Sound \"Neither\": give it either a \"file\" or a \"recipe\"; it stays silent."));
    EXPECT_TRUE(logged("Sound \"Both\": give it either a \"file\" or a \"recipe\", not both; it stays silent."));
    EXPECT_TRUE(logged("Audio.Play(\"NoSuchSound\"): there is no such data asset"));
    // Compared exactly: silence here means that every sample is zero, not merely quiet.
    EXPECT_EQ(platform::MeasureLevels(platform::AudioSystem::Find()->Captured()).peak, 0.0f);
    EXPECT_TRUE(engine().Frame()) << "the run goes on";
}

TEST_F(SoundContentTest, AGoodFilePlaysAtItsLengthAndGain) {
    std::vector<float> tone(24000);  // 1 s of 500 Hz at 24 kHz, half scale
    // 500 Hz at 24000 frames a second is 48 frames a period, so frame 12 lands on the crest and
    // the tone's peak really is 0.5.
    for (std::size_t frame = 0; frame < tone.size(); ++frame)
        tone[frame] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 500.0 * static_cast<double>(frame) / 24000.0));
    // WriteWav16 is called directly here, without Write, so the folder has to be made by hand.
    fs::create_directories(m_Content.Path() / "sounds");
    // The file's rate is half the output's, so a missing conversion would show: the tone would
    // last 0.5 s and the window up to 0.9 s would run into silence.
    platform::WriteWav16(m_Content.Path() / "sounds/tone.wav", tone, 24000, 1);
    Write("data/sounds/Tone.json", R"({"type": "Sound", "file": "sounds/tone.wav", "gain": 0.5})");
    StartEngine(m_Content.Path());
    auto& audio = *platform::AudioSystem::Find();
    audio.StartCapture();
    EXPECT_NE(platform::Audio::Play("Tone"), 0u);
    Step(90);  // 1.5 s
    const std::vector<float>& out = audio.Captured();
    // 90 steps of 800 frames, two samples a frame: 144000. The spans below index into this, so a
    // wrong size must stop the test.
    ASSERT_EQ(out.size(), 90u * 800u * 2u);
    // Offsets count samples, two to a frame: 0.1 s is frame 4800, sample 9600. The margins keep
    // the tone's start and end out of the measurement.
    const std::span<const float> playing(out.data() + 2 * 4800, 2 * 38400);  // 0.1 s to 0.9 s
    // Half scale times the gain of 0.5 gives 0.25.
    EXPECT_NEAR(platform::MeasureLevels(playing).peak, 0.25f, 0.01f);
    // The tone ends at frame 48000; another 1000 frames are allowed before exact silence is
    // required.
    const std::span<const float> after(out.data() + 2 * 49000, out.size() - 2 * 49000);  // from 1.02 s
    EXPECT_EQ(platform::MeasureLevels(after).peak, 0.0f);
}

}  // namespace
