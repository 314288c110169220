// Faults found in play, reproduced through the engine and held to the sound behaviour: a follower sent into the
// floor (its pulled-back target lay behind it), the body teleported by a rope that had been held long, the
// leading limb cutting through a block's corner on its own way, and a tap on the body's centre taking its
// direction from rounding noise.
#include <gtest/gtest.h>

#include <vector>

#include "tests/character/creature_play.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreaturePlay;
using gripling::test::CreatureTest;
using platform::Vector2;
using platform::Vector3;

class CreatureFaultsTest : public CreatureTest {};

TEST_F(CreatureFaultsTest, TapSequencesThatOnceBrokeTheCreaturePlaySoundly) {
    struct Tap {
        int press, release;
        Vector2 at;  // pixels, y up, on a 540 x 960 screen
    };
    struct Case {
        const char* fault;
        std::vector<Tap> taps;
        int frames;
    };
    const Case cases[] = {
        // The right hand was sent to (-2.22, -13.77), under the floor slab (y -13 to -12), and stayed there.
        {"a follower sent into the floor", {{61, 62, {297, 68}}}, 400},
        // The body jumped from (-1.40, -4.54) to (-4.99, 2.40) at frame 154, and back at frame 155.
        {"the body teleported by its rope", {{61, 62, {43, 695}}, {121, 122, {1, 715}}}, 300},
        // The shipped sandbox replay's taps: the right hand passed through the block's corner at frames 262-268.
        {"the leading limb through a block's corner",
         {{91, 92, {370, 206}}, {171, 172, {377, 445}}, {261, 262, {325, 459}}},
         330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        StartEngine(GameContentPath(), 1);
        m_Pointer = &platform::UseScriptedPointer();
        LoadScene("Sandbox");
        for (const Tap& tap : c.taps) {
            m_Pointer->PressAt(tap.press, tap.at);
            m_Pointer->ReleaseAt(tap.release, tap.at);
        }
        CreaturePlay play(engine(), root(), {-7, 7, -12, 12});
        for (int frame = 0; frame < c.frames; ++frame) {
            Step();
            ASSERT_TRUE(play.CheckFrame());
        }
        StopEngine();
    }
}

TEST_F(CreatureFaultsTest, TheLeadingLimbGripsWhereItsOwnWayMeetsABlock) {
    // The sweep from the body centre toward the right wall passes under the block (bottom face at y 0.6); the
    // left hand sets off from (1.9, 0.9), beside that line, and its way meets the block's left face (x 3).
    Load("CornerRoom");
    Step();
    Tap(mover().Position() + Vector3(4, 0, 0));
    auto& hand = leg(0);
    ASSERT_TRUE(mover().IsTapMoveUnderWay());
    const Vector3 target = hand.TargetPosition();
    EXPECT_NEAR(target.x, 3.0f - 0.5f, 1e-3f) << "half a unit off the face its way met, not at the far wall";
    EXPECT_GT(target.y, 0.6f);
    EXPECT_LT(target.y, 1.6f);
    CreaturePlay play(engine(), root(), {-6, 6, -6, 6});
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_TRUE(play.CheckFrame());
    }
    EXPECT_TRUE(hand.IsFreezed()) << "it grips there";
    EXPECT_NEAR(glm::distance(hand.Position(), target), 0.0f, 1e-3f);
}

TEST_F(CreatureFaultsTest, ATapOnTheBodyIsIgnored) {
    // The walls are 6 units away on every side, so any tap with a direction finds one.
    struct Case {
        Vector3 offset;  // from the body centre
        bool moves;
    };
    const Case cases[] = {
        {{0, 0, 0}, false},      {{0.3f, 0, 0}, false},   {{-0.2f, 0.4f, 0}, false},
        {{0, -0.45f, 0}, false}, {{0.55f, 0, 0}, true},   {{-0.4f, -0.4f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a tap at (" << c.offset.x << ", " << c.offset.y << ") from the centre");
        Load("Room");
        Step();
        Tap(mover().Position() + c.offset);
        EXPECT_EQ(mover().IsTapMoveUnderWay(), c.moves);
        int held = 0;
        for (int index = 0; index < 4; ++index) held += leg(index).IsFreezed();
        EXPECT_EQ(held, c.moves ? 4 : 0);
        StopEngine();
    }
}

}  // namespace
