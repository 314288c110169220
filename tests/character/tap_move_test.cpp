// Tap moves through the engine: which limb answers a tap, the leading limb held off the wall, the followers
// held, released after their wait and stopped short, taps dropped while a move is under way, fly mode, open
// doors, items and taps into open space.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using platform::Vector3;

constexpr float kFirstLegSpeed = 30;  // the test creature's
constexpr float kLegSpeed = 10;


class TapMoveTest : public CreatureTest {
protected:
    // The limbs that are walking toward a target away from where they stand.
    std::vector<int> MovingLegs() {
        std::vector<int> moving;
        for (int index = 0; index < 4; ++index)
            if (glm::distance(leg(index).TargetPosition(), leg(index).Position()) > 1e-4f) moving.push_back(index);
        return moving;
    }
};

TEST_F(TapMoveTest, TheQuarterOfThePointPicksTheLeadingLimb) {
    struct Case {
        const char* name;
        Vector3 offset;  // from the body centre
        int leader;
    };
    const Case cases[] = {
        {"up right", {3, 2, 0}, 0},          {"up left", {-3, 2, 0}, 1},
        {"down right", {3, -2, 0}, 2},       {"down left", {-3, -2, 0}, 3},
        {"level, to the right", {3, 0, 0}, 0}, {"level, to the left", {-3, 0, 0}, 1},
        {"straight up", {0, 3, 0}, 0},       {"straight down", {0, -3, 0}, 2},
    };
    for (const Case& tap : cases) {
        SCOPED_TRACE(tap.name);
        if (HasEngine()) StopEngine();
        Load("Room");
        Step();
        // Exact plane points, straight to the mover: the boundaries (level with the centre) are the point here.
        mover().MoveTo(mover().Position() + tap.offset);
        EXPECT_EQ(MovingLegs(), std::vector<int>{tap.leader});
        const auto& leading = leg(tap.leader);
        EXPECT_TRUE(leading.IsFreezed());
        EXPECT_FALSE(leading.FreeOnReached());
        EXPECT_FLOAT_EQ(leading.Speed(), kFirstLegSpeed);
        for (int index = 0; index < 4; ++index) EXPECT_TRUE(leg(index).IsFreezed()) << "limb " << index;
        EXPECT_TRUE(mover().IsTapMoveUnderWay());
    }
}

TEST_F(TapMoveTest, ADeadLimbOfTheQuarterGivesTheLeadToTheNextLiveOne) {
    Load("Room");
    Step();
    leg(0).Kill();
    leg(1).Kill();
    mover().MoveTo(mover().Position() + Vector3(3, 2, 0));  // limb 0's quarter; the others are 1, 2, 3
    EXPECT_EQ(MovingLegs(), std::vector<int>{2});
    EXPECT_FLOAT_EQ(leg(2).Speed(), kFirstLegSpeed);
}

TEST_F(TapMoveTest, AScriptedTapReachesTheMoverThroughTheController) {
    Load("Room");
    Step();
    Tap(mover().Position() + Vector3(-3, -2, 0));
    EXPECT_EQ(MovingLegs(), std::vector<int>{3});
}

TEST_F(TapMoveTest, TheLeaderGoesToTheWallAndTheFollowersComeHalfASecondLaterThreeShort) {
    Load("Room");
    Step();
    const Vector3 leaderStart = leg(0).Position();
    Tap(Vector3(3, 0, 0));  // level with the centre, toward the right wall whose surface is 6 units away
    const double tapTime = platform::Time::GameTime();

    // The leader: 0.5 off the surface along its normal, not to be let go.
    EXPECT_NEAR(leg(0).TargetPosition().x, 5.5f, 1e-4f);
    EXPECT_NEAR(leg(0).TargetPosition().y, 0.0f, 1e-4f);
    const Vector3 moveDelta = leg(0).TargetPosition() - leaderStart;

    // The followers are held where they are at once.
    std::vector<Vector3> heldAt;
    for (int index = 1; index < 4; ++index) {
        EXPECT_TRUE(leg(index).IsFreezed());
        EXPECT_TRUE(leg(index).Rigidbody()->isKinematic());
        heldAt.push_back(leg(index).Position());
    }

    // Half a second later (the first frame at or after it) they are sent on.
    int wallStops = 0, goalStops = 0;
    const int frames = StepUntil([&] { return leg(1).FreeOnReached(); }, 60);
    EXPECT_GE(platform::Time::GameTime() - tapTime, 0.5 - 1e-6);
    EXPECT_LT(platform::Time::GameTime() - tapTime, 0.5 + 1.0 / 60.0);
    EXPECT_GT(frames, 0);
    for (int index = 1; index < 4; ++index) {
        SCOPED_TRACE(index);
        auto& follower = leg(index);
        EXPECT_TRUE(follower.FreeOnReached());
        EXPECT_FLOAT_EQ(follower.Speed(), kLegSpeed);
        EXPECT_NEAR(glm::distance(follower.Position(), heldAt[index - 1]), 0.0f, 1e-4f) << "held until sent";
        // Its goal is its rest point shifted like the leader. It stops 3 short, measured back along its own line
        // of travel: short of the goal, or short of a wall that a sweep from its bind point meets first.
        const Vector3 goal = follower.positionRelatedToBody() + moveDelta;
        const Vector3 travel = glm::normalize(goal - follower.Position());
        platform::RaycastHit hit;
        const bool wallFirst = platform::Physics::SphereCast(follower.bindPosition(), 0.5f, travel, hit,
                                                             glm::distance(goal, follower.Position()), 1u << 10);
        const Vector3 stop = wallFirst ? hit.point + hit.normal * 0.5f : goal;
        ++(wallFirst ? wallStops : goalStops);
        EXPECT_NEAR(glm::distance(follower.TargetPosition(), stop - travel * 3.0f), 0.0f, 1e-4f);
    }

    // The wall is near their goals here: the sweep from the bind point, as long as the limb's own way to its
    // goal, reaches it for all three (the door test below sees stops short of the goal).
    EXPECT_EQ(wallStops, 3);
    EXPECT_EQ(goalStops, 0);

    // A tap before the first follower arrives is dropped.
    const Vector3 leaderTarget = leg(0).TargetPosition();
    mover().MoveTo(mover().Position() + Vector3(-3, 2, 0));
    EXPECT_EQ(leg(0).TargetPosition(), leaderTarget);
    EXPECT_TRUE(leg(1).FreeOnReached()) << "the followers go on as they were";

    // The first follower's arrival ends the move: it is let go, and the next tap is taken.
    ASSERT_GT(StepUntil([&] { return !mover().IsTapMoveUnderWay(); }, 120), 0);
    EXPECT_FALSE(leg(1).IsFreezed());
    EXPECT_FALSE(leg(1).Rigidbody()->isKinematic());
    EXPECT_TRUE(leg(0).IsFreezed()) << "the leader stays on the wall";
    mover().MoveTo(mover().Position() + Vector3(-3, 2, 0));
    EXPECT_TRUE(mover().IsTapMoveUnderWay());
    EXPECT_FLOAT_EQ(leg(1).Speed(), kFirstLegSpeed);
}

TEST_F(TapMoveTest, TheLeaderTravelsAtItsSpeedFromTheFirstStepAfterTheTap) {
    Load("Room");
    Step();
    Tap(Vector3(3, 0, 0));  // toward the right wall, 6 units from the centre; the click came in the last frame
    const double clickTime = platform::Time::GameTime();
    const Vector3 target = leg(0).TargetPosition();
    Vector3 last = leg(0).Position();
    const float step = kFirstLegSpeed * platform::Time::FixedDeltaTime();
    const int steps = static_cast<int>(std::ceil(glm::distance(last, target) / step));
    // Every physics step carries it a full step of its speed toward the wall, the last one the rest of the way;
    // a frame of 1/60 s has one physics step of 1/50 s or none.
    int frames = 0, moves = 0;
    while (glm::distance(leg(0).Position(), target) > 1e-4f && frames < 60) {
        Step();
        ++frames;
        const float moved = glm::distance(leg(0).Position(), last);
        last = leg(0).Position();
        if (moved == 0) continue;
        if (++moves == 1) {
            EXPECT_LE(frames, 2) << "it sets off in the first physics step after the tap";
        }
        if (moves < steps) {
            EXPECT_NEAR(moved, step, 1e-4f) << "step " << moves;
        }
    }
    EXPECT_EQ(moves, steps);
    const double seconds = platform::Time::GameTime() - clickTime;
    std::printf("[fling] tap to grip for a wall 6 units away: %.0f ms after the finger lifts (%d steps at %g units "
                "per second)\n", seconds * 1000, steps, static_cast<double>(kFirstLegSpeed));
    EXPECT_LE(seconds, steps * static_cast<double>(platform::Time::FixedDeltaTime()) + 1.0 / 60.0 + 1e-6);
}

TEST_F(TapMoveTest, FlyModeSendsTheFollowersOnTheNextFrameFiveShort) {
    Load("FlyRoom");
    Step();
    const Vector3 leaderStart = leg(0).Position();
    mover().MoveTo(Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(leg(0).Speed(), kLegSpeed) << "the leader walks at the ordinary speed in fly mode";
    const Vector3 moveDelta = leg(0).TargetPosition() - leaderStart;
    EXPECT_FALSE(leg(1).FreeOnReached());
    Step();  // the wait is at most 0.01 s: over by the next frame
    for (int index = 1; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(leg(index).FreeOnReached());
        // 5 short of the goal, or of the wall met first; either way 5 back along the line of travel.
        const Vector3 goal = leg(index).positionRelatedToBody() + moveDelta;
        const Vector3 travel = glm::normalize(goal - leg(index).Position());
        platform::RaycastHit hit;
        const Vector3 stop = platform::Physics::SphereCast(leg(index).bindPosition(), 0.5f, travel, hit,
                                                           glm::distance(goal, leg(index).Position()), 1u << 10)
                                 ? hit.point + hit.normal * 0.5f
                                 : goal;
        EXPECT_NEAR(glm::distance(leg(index).TargetPosition(), stop - travel * 5.0f), 0.0f, 1e-4f);
    }
}

TEST_F(TapMoveTest, AnOpenDoorNearerThanTheWallTakesTheLimbs) {
    Load("DoorRoom");
    Step();
    const Vector3 leaderStart = leg(0).Position();
    mover().MoveTo(Vector3(3, 0, 0));
    // The door's near face is at x = 3, the wall's at x = 6.
    EXPECT_NEAR(leg(0).TargetPosition().x, 2.5f, 1e-4f);
    EXPECT_TRUE(mover().IsTapMoveUnderWay());
    const Vector3 moveDelta = leg(0).TargetPosition() - leaderStart;

    // The followers' sweeps look for walls only and the wall is far: each stops 3 short of its goal, on its
    // own line of travel.
    ASSERT_GT(StepUntil([&] { return leg(1).FreeOnReached(); }, 60), 0);
    for (int index = 1; index < 4; ++index) {
        SCOPED_TRACE(index);
        const Vector3 goal = leg(index).positionRelatedToBody() + moveDelta;
        const Vector3 travel = glm::normalize(goal - leg(index).Position());
        EXPECT_NEAR(glm::distance(leg(index).TargetPosition(), goal - travel * 3.0f), 0.0f, 1e-4f);
    }
}

TEST_F(TapMoveTest, AnItemTakesOneLimbAndLeavesTheOthers) {
    Load("ItemRoom");
    Step();
    mover().MoveTo(Vector3(3, 0, 0));
    EXPECT_EQ(MovingLegs(), std::vector<int>{0});
    EXPECT_NEAR(leg(0).TargetPosition().x, 2.5f, 1e-4f);  // the item's near face is at x = 3
    EXPECT_TRUE(leg(0).FreeOnReached()) << "let go at the item";
    EXPECT_FLOAT_EQ(leg(0).Speed(), kLegSpeed);
    for (int index = 1; index < 4; ++index) EXPECT_FALSE(leg(index).IsFreezed());
    EXPECT_FALSE(mover().IsTapMoveUnderWay());
    // Another tap is taken at once.
    mover().MoveTo(mover().Position() + Vector3(-3, -2, 0));
    EXPECT_TRUE(mover().IsTapMoveUnderWay());
    EXPECT_FLOAT_EQ(leg(3).Speed(), kFirstLegSpeed);
}

TEST_F(TapMoveTest, AWallBeforeTheItemTakesTheLimbsInstead) {
    Load("ItemBehindWall");
    Step();
    mover().MoveTo(Vector3(3, 0, 0));
    EXPECT_NEAR(leg(0).TargetPosition().x, 2.0f, 1e-4f);  // the near wall's face is at x = 2.5
    EXPECT_FALSE(leg(0).FreeOnReached());
    EXPECT_TRUE(mover().IsTapMoveUnderWay());
}

TEST_F(TapMoveTest, ATapIntoOpenSpaceMovesNothing) {
    Load("OpenSpace");
    Step();
    std::vector<Vector3> before;
    for (int index = 0; index < 4; ++index) before.push_back(leg(index).Position());
    Tap(Vector3(4, 1, 0));  // nothing to the right
    EXPECT_TRUE(MovingLegs().empty());
    EXPECT_FALSE(mover().IsTapMoveUnderWay());
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(leg(index).IsFreezed());
        EXPECT_NEAR(glm::distance(leg(index).Position(), before[index]), 0.0f, 1e-3f);
    }
    // The wall on the left still answers.
    Tap(Vector3(-4, 1, 0));
    EXPECT_EQ(MovingLegs(), std::vector<int>{1});
}

}  // namespace
