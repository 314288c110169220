// The finish walk through the engine: the ropes pulled tight, the hands stepping in turn onto the start points,
// then the limbs in list order onto the walk points, a pause between step starts, and every limb held.
#include <gtest/gtest.h>

#include "character/wine_move.h"
#include "platform/core/time.h"
#include "platform/physics/rope.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using platform::Vector3;

class WineMoveTest : public CreatureTest {
protected:
    struct StepRecord {
        int limb;     // list position
        float x;      // of the point stepped onto
        double time;  // since the walk began
    };
    // Starts the walk and notes every new target a limb is given, until `steps` have been seen.
    std::vector<StepRecord> Walk(std::size_t steps) {
        auto wine = engine().FindObjectOfType<Main::Control::WineMove>();
        std::vector<Vector3> targets;
        for (int index = 0; index < 4; ++index) targets.push_back(leg(index).TargetPosition());
        std::vector<StepRecord> records;
        const double begin = platform::Time::GameTime();
        auto note = [&] {
            for (int index = 0; index < 4; ++index) {
                const Vector3 target = leg(index).TargetPosition();
                if (target != targets[index] && std::abs(target.y - 3.0f) < 1e-5f && leg(index).Speed() == 8.0f) {
                    records.push_back({index, target.x, platform::Time::GameTime() - begin});
                    targets[index] = target;
                }
            }
        };
        wine->StartMove(root().Legs());
        note();
        for (int frame = 0; frame < 300 && records.size() < steps; ++frame) {
            Step();
            note();
        }
        return records;
    }
};

TEST_F(WineMoveTest, TheHandsTakeTheStartPointsInTurnThenTheLimbsTakeTheWalkPointsInListOrder) {
    Load("FinishWalk");  // start points at x = -1, -2, -3; walk points at x = 1 to 5; all at y = 3
    Step();
    const auto records = Walk(8);
    ASSERT_EQ(records.size(), 8u);
    const int expectedLimbs[] = {0, 1, 0, 0, 1, 2, 3, 0};
    const float expectedX[] = {-1, -2, -3, 1, 2, 3, 4, 5};
    for (std::size_t step = 0; step < records.size(); ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(records[step].limb, expectedLimbs[step]);
        EXPECT_FLOAT_EQ(records[step].x, expectedX[step]);
        // One pause of 0.25 s between step starts (each pause ends in the first frame at or after it).
        EXPECT_GE(records[step].time, 0.25 * static_cast<double>(step) - 1e-6);
        EXPECT_LT(records[step].time, 0.25 * static_cast<double>(step) + static_cast<double>(step + 1) / 60.0);
    }
    for (const auto& rope : root().Legs().Ropes()) EXPECT_FLOAT_EQ(rope->stretchingScale(), -3.0f);
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(leg(index).IsFreezed()) << "every limb stays held at its last point";
        EXPECT_FALSE(leg(index).FreeOnReached());
    }
    StepSeconds(1.5);
    EXPECT_NEAR(leg(0).Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(leg(3).Position().x, 4.0f, 1e-3f);
}

TEST_F(WineMoveTest, WithoutStartPointsTheWalkBeginsAtOnce) {
    Load("FinishWalkNoStart");
    Step();
    const auto records = Walk(2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].limb, 0);
    EXPECT_DOUBLE_EQ(records[0].time, 0.0);
    EXPECT_EQ(records[1].limb, 1);
}

TEST_F(WineMoveTest, ADeadLimbIgnoresItsStepAndTheWalkGoesOn) {
    Load("FinishWalkNoStart");
    Step();
    leg(0).Kill();
    const auto records = Walk(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].limb, 1);
    EXPECT_GE(records[0].time, 0.25 - 1e-6);
}

}  // namespace
