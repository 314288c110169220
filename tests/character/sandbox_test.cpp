// The sandbox with the game's own creature and gravity: dropped in, it lands; a tap takes it to a wall where
// it hangs calmly; skins differ between seeds; a recorded tap sequence replays bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "character/character_mover.h"
#include "platform/input/replay.h"
#include "platform/render/renderer.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using platform::Vector3;

// The room's inner faces.
constexpr float kRoomHalfWidth = 7.0f;
// Calm compares absolute coordinates with these, which takes the room as centred on the origin: x
// from -7 to 7, y from -12 to 12.
constexpr float kRoomHalfHeight = 12.0f;

// Runs on the game's own content, not the test creature's. Each engine start after the first in a
// test must follow a StopEngine.
class SandboxTest : public CreatureTest {
protected:
    void LoadSandbox(std::uint64_t seed = 1) {
        StartEngine(GameContentPath(), seed);
        m_Pointer = &platform::UseScriptedPointer();
        LoadScene("Sandbox");
    }
    // Every part of the creature, body first.
    std::vector<Main::Control::Part*> Parts() {
        // The pointers belong to the loaded scene, so they are collected afresh on each call and
        // must not be kept past StopEngine. Limb i sits at position i + 1.
        std::vector<Main::Control::Part*> parts{root().transform().Find("Body")->GetComponent<Main::Control::Part>().Get()};
        for (int index = 0; index < 4; ++index) parts.push_back(&leg(index));
        return parts;
    }
    // True when every part is where a calm creature can be: inside the room, not flying about.
    ::testing::AssertionResult Calm(float maximumSpeed) {
        // The first part to fail ends the check and is named in the message. Callers choose the
        // speed limit to suit the moment: 0.5 at rest, 1 while hanging, 40 in flight.
        for (auto* part : Parts()) {
            const Vector3 at = part->Position();
            if (!std::isfinite(at.x) || std::abs(at.x) > kRoomHalfWidth || std::abs(at.y) > kRoomHalfHeight)
                return ::testing::AssertionFailure() << part->gameObject().Name() << " left the room";
            const float speed = glm::length(part->Rigidbody()->velocity());
            if (speed > maximumSpeed)
                return ::testing::AssertionFailure() << part->gameObject().Name() << " moves at " << speed;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SandboxTest, DroppedInTheCreatureLandsAndATapHangsItFromTheWall) {
    LoadSandbox();
    StepSeconds(2);
    EXPECT_TRUE(Calm(0.5f)) << "landed on the floor";

    Tap(mover().Position() + Vector3(4, 3, 0));  // up and to the right: the left hand, to the right wall
    // Three seconds are checked frame by frame, so a brief jump out of the room cannot hide behind
    // a calm ending.
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        ASSERT_TRUE(Calm(40.0f)) << "frame " << frame;
    }
    auto& hand = leg(0);
    EXPECT_TRUE(hand.IsFreezed());
    EXPECT_NEAR(hand.Position().x, kRoomHalfWidth - 0.5f, 1e-3f) << "held 0.5 off the right wall";
    // The move has ended although the hand is still held: the leading limb keeps its grip after
    // the followers are let go.
    EXPECT_FALSE(mover().IsTapMoveUnderWay());
    StepSeconds(3);
    EXPECT_TRUE(Calm(1.0f)) << "hanging, swaying gently at most";
    EXPECT_LT(mover().Position().y, hand.Position().y) << "the body hangs below the hand";
}

TEST_F(SandboxTest, TapsTakeTheCreatureFromWallToWall) {
    LoadSandbox();
    StepSeconds(2);
    // Offsets are taken from the body's position at each tap. The sides alternate so that each tap
    // calls for a new crossing.
    const Vector3 taps[] = {{4, 3, 0}, {-4, 3, 0}, {4, 3, 0}, {-4, -1, 0}, {4, 2, 0}};
    int accepted = 0;
    for (const Vector3& offset : taps) {
        // Read before the tap so that only a change from idle to moving counts; a tap dropped
        // during an earlier move adds nothing.
        const bool before = mover().IsTapMoveUnderWay();
        Tap(mover().Position() + offset);
        accepted += !before && mover().IsTapMoveUnderWay();
        // Two seconds let each move finish, because a tap is ignored while one is under way.
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            ASSERT_TRUE(Calm(40.0f));
        }
    }
    EXPECT_EQ(accepted, 5);
}

TEST_F(SandboxTest, AFingerThatWobblesWhileItTapsStillMovesTheCreature) {
    // The shipped input settings: a press may move 1.5 % of the screen's height (14 pixels here) and still tap.
    LoadSandbox();
    StepSeconds(2);
    const platform::Vector2 at = ScreenPoint(mover().Position() + Vector3(4, 3, 0));
    m_Pointer->Press(at);
    Step();
    // The distances from the press point are 5, about 7.8 and about 9.2 pixels, all within the
    // allowance. Each offset is added to the original point, so they do not accumulate.
    for (const platform::Vector2 wobble : {platform::Vector2(4, -3), platform::Vector2(-5, 6), platform::Vector2(9, 2)}) {
        m_Pointer->MoveTo(at + wobble);
        // One frame per position lets the engine see every wobble rather than just the last.
        Step();
    }
    m_Pointer->Release();
    Step();
    EXPECT_TRUE(mover().IsTapMoveUnderWay()) << "the tap was not lost to the wobble";
}

TEST_F(SandboxTest, TheSkinIsDrawnAnewForEachSeed) {
    std::set<std::string> bodies;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        LoadSandbox(seed);
        auto renderer = root().transform().Find("Body/BodyMesh")->GetComponent<platform::MeshRenderer>();
        // The set holds its own copies of the names, which outlive the engine stopped below, and
        // equal names collapse into one.
        bodies.insert(renderer->material()->Name());
        StopEngine();
    }
    // Different seeds may draw the same skin, so eight runs are not required to give eight names.
    EXPECT_GE(bodies.size(), 3u);
}

TEST_F(SandboxTest, TheRecordedTapsReplayBitForBit) {
    const auto replay = platform::LoadReplay(GameContentPath() / "replays" / "sandbox_taps.json");
    ASSERT_EQ(replay.scene, "Sandbox");
    auto run = [&] {
        // The recorded seed makes the random choices repeat, and the input comes from the replay,
        // so no scripted pointer is set up.
        StartEngine(GameContentPath(), replay.seed);
        LoadScene(replay.scene);
        platform::StartReplay(replay);
        Step(static_cast<int>(replay.frames));
        std::vector<Vector3> positions;
        // Positions are copied out by value, since the parts do not survive StopEngine.
        for (auto* part : Parts()) positions.push_back(part->Position());
        int held = 0;
        for (int index = 0; index < 4; ++index) held += leg(index).IsFreezed();
        StopEngine();
        EXPECT_EQ(held, 1) << "the run ends hanging from the limb sent last";
        return positions;
    };
    const auto first = run();
    const auto second = run();
    // Must hold before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        SCOPED_TRACE(index);
        // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 are equal as numbers but
        // differ here.
        EXPECT_EQ(std::memcmp(&first[index], &second[index], sizeof(Vector3)), 0)
            << first[index].x << "," << first[index].y << " vs " << second[index].x << "," << second[index].y;
    }
}

}  // namespace
