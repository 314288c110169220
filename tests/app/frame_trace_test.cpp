// `gripling --trace FILE`: one JSON line a frame with every physics body, the same for every run of a replay,
// headless (frame_trace_window_test.cpp: in a window); and the writer itself, on names that JSON must escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/frame_trace.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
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

// The trace only looks: its wall queries must not bring the game's moves into physics out of turn (they once did,
// and a traced run of these levels ended elsewhere than the plain one, so a search that traced its candidates kept
// wins no plain replay reproduced).
TEST(FrameTraceTest, ATracedRunEndsExactlyWhereThePlainRunDoes) {
    for (const char* level : {"Level09", "Level26", "Level13"}) {
        SCOPED_TRACE(level);
        TemporaryDirectory plainData, tracedData;
        const std::string replay =
            " --headless --until-outcome --replay " + std::string(GRIPLING_CONTENT_DIR) + "/replays/levels/" + level + ".json";
        const auto plain = RunGame(replay + " --data-dir " + plainData.Path().string());
        const auto traced = RunGame(replay + " --data-dir " + tracedData.Path().string() + " --trace " +
                                    (tracedData.Path() / "t.jsonl").string());
        ASSERT_EQ(plain.exitCode, 0) << plain.output;
        ASSERT_EQ(traced.exitCode, 0) << traced.output;
        const auto resultLine = [](const std::string& output) {
            const auto start = output.find("result: ");
            return start == std::string::npos ? std::string() : output.substr(start, output.find('\n', start) - start);
        };
        EXPECT_NE(resultLine(plain.output).find("\"outcome\":\"won\""), std::string::npos) << plain.output;
        EXPECT_EQ(resultLine(traced.output), resultLine(plain.output)) << "the digest too";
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

// What the soak checks its invariants on: the walls a body's centre went into, the bodies held by ropes, the box
// around the walls, and the longest rope; the last two only in the lines where they change.
TEST_F(FrameTraceWriterTest, BodiesInsideWallsTheWallsBoundsAndTheRopesReach) {
    TemporaryDirectory folder;
    const auto file = folder.Path() / "trace.jsonl";
    auto& wall = engine().CreateObject("Wall");
    wall.transform().SetLocalScale(platform::Vector3(4, 2, 2));  // x -2..2, y -1..1, z -1..1
    wall.AddComponent<platform::BoxCollider>();
    struct Case {
        const char* name;
        platform::Vector3 at;
        bool inside;
    };
    const Case cases[] = {
        {"deep in", {0.5f, 0, 0}, true},
        {"just under the face", {1.97f, 0, 0}, false},  // less than a tenth deep: touching, not through
        {"above", {0, 3, 0}, false},
    };
    for (const Case& c : cases) {
        auto& object = engine().CreateObject(c.name);
        object.transform().SetPosition(c.at);
        object.AddComponent<platform::SphereCollider>();
        object.AddComponent<platform::Rigidbody>()->SetIsKinematic(true);  // stays where it is put
    }
    auto rope = engine().CreateObject("Rope").AddComponent<platform::Rope>();
    rope->SetRestLength(4.5f);
    // A body held by a rope's end on an object below it, as the creature's body holds its limbs' ropes.
    auto& held = engine().CreateObject("Held");
    held.transform().SetPosition(platform::Vector3(0, 6, 0));
    held.AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    auto& end = engine().CreateObject("End");
    end.transform().SetParent(&held.transform());
    end.AddComponent<platform::RopeAttachment>()->SetRope(rope);
    {
        Step();  // the trace reports what physics holds: the first frame has not stepped it yet
        gripling::FrameTrace trace(file);
        Step();
        trace.WriteFrame(engine());
        Step();
        trace.WriteFrame(engine());
        rope->SetStretchingScale(2);  // twice as long
        Step();
        trace.WriteFrame(engine());
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<nlohmann::json> frames;
    for (const auto& line : lines) frames.push_back(nlohmann::json::parse(line));
    const auto& bodies = frames[0]["bodies"];
    ASSERT_EQ(bodies.size(), std::size(cases) + 1);
    EXPECT_EQ(bodies[std::size(cases)]["name"], "Held");
    EXPECT_EQ(bodies[std::size(cases)]["roped"], true);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_EQ(bodies[index]["kinematic"], true);
        EXPECT_FALSE(bodies[index].contains("roped"));
        if (cases[index].inside)
            EXPECT_EQ(bodies[index]["inside"], (std::vector<std::string>{"Wall"}));
        else
            EXPECT_FALSE(bodies[index].contains("inside")) << bodies[index];
    }
    // The wall's box (physics may round its corners out by a small margin).
    const std::vector<float> low = frames[0]["bounds"][0], high = frames[0]["bounds"][1];
    const float expectedLow[] = {-2, -1, -1}, expectedHigh[] = {2, 1, 1};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[static_cast<std::size_t>(axis)], expectedLow[axis], 0.05f);
        EXPECT_NEAR(high[static_cast<std::size_t>(axis)], expectedHigh[axis], 0.05f);
    }
    EXPECT_EQ(frames[0]["reach"], 4.5f);
    EXPECT_FALSE(frames[1].contains("bounds")) << "unchanged";
    EXPECT_FALSE(frames[1].contains("reach")) << "unchanged";
    EXPECT_EQ(frames[2]["reach"], 9.0f) << "the rope's new length";
}

}  // namespace
