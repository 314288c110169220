// Drag moves of a limb (EnableDragLeg on) through the engine: the grabbed limb walks toward the finger at most
// 10 units ahead a step, is pinned off a wall within reach, is not re-targeted near an open door, and on
// release sticks to a wall on one of its four sides or hangs.
#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using platform::Vector3;

class DragMoveTest : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        Load("DragRoom");  // walls' faces at x = 6 and x = -6, an open door's face at y = 5
        Step();
    }
    // Grabs limb 0 and puts the finger at `finger`.
    Main::Control::Leg& Grab(const Vector3& finger) {
        auto& limb = leg(0);
        EXPECT_TRUE(mover().StartMove(limb.Position() + Vector3(0.5f, 0, 0)));
        EXPECT_TRUE(limb.Rigidbody()->isKinematic());
        EXPECT_FALSE(limb.IsFreezed());
        mover().Move(finger);
        return limb;
    }
};

TEST_F(DragMoveTest, AFarFingerSetsTheTargetTenUnitsAheadEachStep) {
    auto& limb = Grab(leg(0).Position() + Vector3(0, -30, 0));
    Step(2);  // the first step walks to the target of the grab (where the limb stood)
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        // The target was set at the start of the last step, and the limb has walked 0.2 of it since.
        const Vector3 ahead = limb.TargetPosition() - limb.Position();
        EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
        EXPECT_NEAR(ahead.y, -9.8f, 1e-3f);
    }
}

TEST_F(DragMoveTest, AWallWithinReachPinsTheTargetOffItsSurface) {
    auto& limb = Grab(Vector3(40, leg(0).Position().y, 0));
    StepSeconds(1.5);
    EXPECT_NEAR(limb.TargetPosition().x, 5.5f, 1e-4f);
    EXPECT_NEAR(limb.Position().x, 5.5f, 1e-3f) << "it stays pinned while it touches the wall";
    // Let go there, it sticks to the wall it touches.
    mover().EndMove();
    EXPECT_TRUE(limb.IsFreezed());
    EXPECT_NEAR(limb.TargetPosition().x, 5.5f, 1e-4f);
}

TEST_F(DragMoveTest, AnOpenDoorWithinReachStopsTheRetargeting) {
    auto& limb = Grab(leg(0).Position() + Vector3(0, 40, 0));
    // The door's face is at y = 5: a 0.5 sphere meets it within 2 units once the limb is above y = 2.5.
    ASSERT_GT(StepUntil([&] { return limb.Position().y > 2.6f; }, 120), 0);
    const Vector3 kept = limb.TargetPosition();
    Step(2);
    EXPECT_EQ(limb.TargetPosition(), kept);
}

TEST_F(DragMoveTest, ReleasedNearAWallTheLimbSticksToIt) {
    auto& limb = Grab(Vector3(-4.5f, leg(0).Position().y, 0));
    ASSERT_GT(StepUntil([&] { return glm::distance(limb.Position(), limb.TargetPosition()) < 1e-4f; }), 0);
    // 1.5 units to the right of the left wall, nothing within 2 on its right: the left-hand test finds it.
    mover().EndMove();
    EXPECT_TRUE(mover().DraggedLeg().IsGone());
    EXPECT_TRUE(limb.IsFreezed());
    EXPECT_TRUE(limb.Rigidbody()->isKinematic());
    EXPECT_NEAR(limb.TargetPosition().x, -5.5f, 1e-4f);
    StepSeconds(0.5);
    EXPECT_NEAR(limb.Position().x, -5.5f, 1e-3f);
}

TEST_F(DragMoveTest, ReleasedFarFromEveryWallTheLimbHangs) {
    auto& limb = Grab(Vector3(0, -2, 0));
    ASSERT_GT(StepUntil([&] { return glm::distance(limb.Position(), limb.TargetPosition()) < 1e-4f; }), 0);
    mover().EndMove();
    EXPECT_FALSE(limb.IsFreezed());
    EXPECT_FALSE(limb.Rigidbody()->isKinematic());
}

TEST_F(DragMoveTest, OneDragAtATimeAndNoneWithoutAGrab) {
    EXPECT_FALSE(mover().StartMove(Vector3(0, -5, 0))) << "no limb within 2 units";
    try {
        mover().Move(Vector3(1, 1, 0));
        ADD_FAILURE();
    } catch (const platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "m_MovingLeg has a null value");
    }
    EXPECT_THROW(mover().EndMove(), platform::NullReferenceException);
    Grab(Vector3(0, 0, 0));
    try {
        mover().StartMove(leg(1).Position());
        ADD_FAILURE();
    } catch (const platform::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "Please end the last move before start a new move.");
    }
}

}  // namespace
