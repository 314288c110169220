// `gripling --trace FILE` in a window (SDL's offscreen video driver: a real window and GL context that nobody
// sees), one window at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/run_game.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

using gripling::test::ReadLines;
using gripling::test::RunGame;
using gripling::test::TemporaryDirectory;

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
    const auto lines = ReadLines(trace);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(nlohmann::json::parse(lines.back())["frame"], 30);
    EXPECT_EQ(nlohmann::json::parse(lines.back())["bodies"].size(), 5u);
}

}  // namespace
