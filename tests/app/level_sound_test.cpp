// A recorded level heard through the mixer, headless: it sounds and nothing clips; with the audio switch of the
// settings off, the whole run is silent.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "platform/audio/sound_levels.h"
#include "platform/audio/wav_file.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives back just the exit code and throws the output away, since these tests judge the run by its
// WAV file. A run ended by a signal gives -1, which no normal exit can give.
int RunGameForExitCode(const std::string& arguments) {
    const std::string command = std::string(GRIPLING_BINARY) + " " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

platform::DecodedAudio Listen(const fs::path& data, const fs::path& wav) {
    const fs::path replay = fs::path(GRIPLING_CONTENT_DIR) / "replays" / "levels" / "Level01.json";
    // A failed run is reported without stopping here, so the file is still read; if it cannot be
    // opened, the decoder gets an empty vector.
    EXPECT_EQ(RunGameForExitCode("--headless --until-outcome --replay " + replay.string() + " --data-dir " + data.string() +
                      " --audio-out " + wav.string()),
              0);
    std::ifstream stream(wav, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return platform::DecodeWav(bytes);
}

TEST(LevelSoundTest, AWonLevelSoundsWithoutClippingAndTheAudioSwitchSilencesIt) {
    gripling::test::TemporaryDirectory folder;
    const auto on = Listen(folder.Path() / "on", folder.Path() / "on.wav");
    ASSERT_FALSE(on.samples.empty());
    const float peak = platform::MeasureLevels(on.samples).peak;
    EXPECT_GT(peak, 0.05f) << "the music, the fling, the bite, the door and the win";
    EXPECT_LT(peak, 1.0f);

    // The audio switch (record 0) saved off, as the settings' button leaves it.
    const fs::path off = folder.Path() / "off";
    // The folder comes first because ofstream creates no directories. The unnamed stream closes at
    // the end of its statement, so the setting is on disk before the game starts.
    fs::create_directories(off / "data");
    std::ofstream(off / "data" / "Engine.Senser.SenserInfo+DataSenser.0.json") << R"({"Senser.0": {"isEnable": false}})";
    const auto silent = Listen(off, folder.Path() / "off.wav");
    // Equal sample counts show that the silent run lasted as long as the audible one, so the zero
    // peak below cannot come from an empty or shortened recording.
    ASSERT_EQ(silent.samples.size(), on.samples.size());
    EXPECT_EQ(platform::MeasureLevels(silent.samples).peak, 0.0f);
}

}  // namespace
