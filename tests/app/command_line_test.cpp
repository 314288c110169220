// The command line, parsed in-process and run as the real binary.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/command_line.h"
#include "platform/audio/sound_levels.h"
#include "platform/audio/wav_file.h"
#include "tests/app/run_game.h"
#include "tests/support/engine_fixture.h"

namespace {

// Puts the program name in front, as argv[0] would be, and swallows what the parser prints, so
// that expected error messages stay out of the test's output.
gripling::ParseResult Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "gripling");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto result = gripling::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return result;
}

TEST(CommandLineTest, ReadsEveryOption) {
    auto parsed = Parse({"--headless", "--scene", "Hello", "--level", "3", "--frames", "120", "--seed", "9",
                         "--size", "720x1280", "--screenshot", "out.png", "--record", "run.json",
                         "--audio-out", "run.wav"});
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.commandLine);
    const auto& line = *parsed.commandLine;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.scene, "Hello");
    EXPECT_EQ(line.level, 3);
    EXPECT_EQ(line.frames, 120);
    EXPECT_EQ(line.seed, 9u);
    EXPECT_EQ(line.width, 720);
    EXPECT_EQ(line.height, 1280);
    EXPECT_EQ(line.screenshot, "out.png");
    EXPECT_EQ(line.record, "run.json");
    EXPECT_EQ(line.audioOut, "run.wav");
}

// Each bad case must give both no command line and exit code 2. A frame count of 0 is refused just
// like text that is no number.
TEST(CommandLineTest, BadArgumentsExitTwoAndHelpExitsZero) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "abc"}, {"--frames", "0"}, {"--size", "wide"}, {"--level", "-1"}, {"--nonsense"},
        {"--replay", "/no/such/file.json"}, {"--audio-out", "run.wav"}};  // the last one needs --headless
    for (const auto& arguments : bad) {
        SCOPED_TRACE(arguments.front());
        auto parsed = Parse(arguments);
        EXPECT_FALSE(parsed.commandLine);
        EXPECT_EQ(parsed.exitCode, 2);
    }
    EXPECT_EQ(Parse({"--help"}).exitCode, 0);
    // No command line means there is no game to run, though the option itself is valid.
    EXPECT_FALSE(Parse({"--version"}).commandLine);
}

using gripling::test::RunGame;

// Runs the binary with a temporary data folder. A misspelled scene fails with 1 and a suggestion,
// while a malformed command line gives 2.
TEST(GriplingBinaryTest, HeadlessRunsExitZeroAndFailuresSayWhy) {
    gripling::test::TemporaryDirectory data;
    const std::string dataOption = " --data-dir " + data.Path().string();
    EXPECT_EQ(RunGame("--headless --scene Hello --frames 120" + dataOption).exitCode, 0);
    const auto missing = RunGame("--headless --scene Helo --frames 1" + dataOption);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("there is no scene \"Helo\"; did you mean \"Hello\"?"), std::string::npos)
        << missing.output;
    // An option follows --frames where its number should be, so parsing fails.
    EXPECT_EQ(RunGame("--frames" + dataOption).exitCode, 2);
}

TEST(GriplingBinaryTest, AudioOutWritesTheRunsSoundAsA16BitWav) {
    gripling::test::TemporaryDirectory folder;
    const auto wav = folder.Path() / "run.wav";
    const auto outcome = RunGame("--headless --scene Sandbox --frames 90 --audio-out " + wav.string() +
                                   " --data-dir " + folder.Path().string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    std::ifstream stream(wav, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // 44 header bytes, then 90 frames of 800 samples, 2 channels and 2 bytes: 288044 in all. 800
    // samples a frame at 48000 Hz is 60 frames a second.
    ASSERT_EQ(bytes.size(), 44u + 90u * 800u * 2u * 2u) << "every frame's 800 stereo samples at 16 bits";
    const platform::DecodedAudio decoded = platform::DecodeWav(bytes);
    EXPECT_EQ(decoded.sampleRate, 48000);
    EXPECT_EQ(decoded.channels, 2);
    const float peak = platform::MeasureLevels(decoded.samples).peak;
    // A peak above 0 shows that the file isn't silent; below 1 it stays under full scale.
    EXPECT_GT(peak, 0.0f) << "the sandbox's music";
    EXPECT_LT(peak, 1.0f);
}

}  // namespace
