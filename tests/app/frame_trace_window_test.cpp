// `gripling --trace FILE` in a window (SDL's offscreen video driver: a real window and GL context that nobody
// sees), one window at a time.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::TemporaryDirectory;

struct Outcome {
    int exitCode;
    std::string output;
};

// Runs the game with `arguments`, after the environment settings in `environment` ("NAME=value ...").
Outcome RunGame(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " " + std::string(GRIPLING_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

const std::string kReplay = std::string(GRIPLING_CONTENT_DIR) + "/replays/sandbox_taps.json";

TEST(FrameTraceWindowTest, AWindowedRunTracesEveryFrame) {
    TemporaryDirectory folder;
    const auto trace = folder.Path() / "window.jsonl";
    const auto outcome = RunGame("--replay " + kReplay + " --frames 30 --trace " + trace.string() + " --data-dir " +
                                 folder.Path().string(),
                             "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    if (outcome.exitCode != 0 && outcome.output.find("cannot open") != std::string::npos)
        GTEST_SKIP() << "no window here: " << outcome.output;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    const auto lines = Lines(trace);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(nlohmann::json::parse(lines.back())["frame"], 30);
    EXPECT_EQ(nlohmann::json::parse(lines.back())["bodies"].size(), 5u);
}

}  // namespace
