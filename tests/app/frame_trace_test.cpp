// `gripling --trace FILE`: one JSON line a frame with every physics body, the same for every run of a replay,
// headless (frame_trace_window_test.cpp: in a window); and the writer itself, on names that JSON must escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/frame_trace.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/transform.h"
#include "tests/app/run_game.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

using gripling::test::ReadLines;
using gripling::test::RunGame;
using gripling::test::TemporaryDirectory;

const std::string kReplay = std::string(GRIPLING_CONTENT_DIR) + "/replays/sandbox_taps.json";

TEST(FrameTraceTest, AReplayTracesEveryFrameAndTheSameEveryRun) {
    TemporaryDirectory folder;
    const auto first = folder.Path() / "first.jsonl", second = folder.Path() / "second.jsonl";
    const std::string data = " --data-dir " + folder.Path().string();
    ASSERT_EQ(RunGame("--headless --replay " + kReplay + " --trace " + first.string() + data).exitCode, 0);
    ASSERT_EQ(RunGame("--headless --replay " + kReplay + " --trace " + second.string() + data).exitCode, 0);
    const auto lines = ReadLines(first);
    ASSERT_EQ(lines.size(), 840u) << "the replay's frames";
    EXPECT_EQ(lines, ReadLines(second)) << "bit for bit";
    for (std::size_t index = 0; index < lines.size(); index += 97) {
        SCOPED_TRACE(index);
        const auto frame = nlohmann::json::parse(lines[index]);
        EXPECT_EQ(frame["frame"], index + 1);
        std::vector<std::string> names;
        for (const auto& body : frame["bodies"]) {
            names.push_back(body["name"]);
            EXPECT_TRUE(body["id"].is_number_unsigned());
            EXPECT_EQ(body["p"].size(), 3u);
            EXPECT_EQ(body["v"].size(), 3u);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Body", "LeftHand", "RightHand", "LeftFoot", "RightFoot"}))
            << "every body of the sandbox, in scene order";
    }
}

TEST(FrameTraceTest, AFileThatCannotBeWrittenIsOneLineAndExitCodeTwo) {
    TemporaryDirectory folder;
    const auto outcome = RunGame("--headless --frames 1 --trace " + (folder.Path() / "missing" / "t.jsonl").string() +
                             " --data-dir " + folder.Path().string());
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.output.find("gripling: --trace: cannot write "), std::string::npos) << outcome.output;
}

class FrameTraceWriterTest : public gripling::test::EngineTest {};

TEST_F(FrameTraceWriterTest, NamesAreEscapedAndOnlyBodiesListed) {
    TemporaryDirectory folder;
    const auto file = folder.Path() / "trace.jsonl";
    auto& odd = engine().CreateObject("a \"quoted\" \\ name\twith a tab");
    odd.transform().SetPosition(platform::Vector3(1.5f, -2, 0));
    odd.AddComponent<platform::SphereCollider>();
    odd.AddComponent<platform::Rigidbody>()->SetUseGravity(false);
    engine().CreateObject("no body");
    {
        gripling::FrameTrace trace(file);
        Step();
        trace.WriteFrame(engine());
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    const auto frame = nlohmann::json::parse(lines.front());
    ASSERT_EQ(frame["bodies"].size(), 1u);
    EXPECT_EQ(frame["bodies"][0]["name"], "a \"quoted\" \\ name\twith a tab");
    EXPECT_EQ(frame["bodies"][0]["p"], (std::vector<float>{1.5f, -2, 0}));
    EXPECT_EQ(frame["bodies"][0]["id"], odd.InstanceId());
}

}  // namespace
