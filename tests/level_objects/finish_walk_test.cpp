// The finish walk on the shipped creature and door: a limb that grips the ceiling beside the open door when the
// level is won comes out from under the ceiling on its way to its walk point instead of passing through the
// ceiling's end, and the creature still walks out through the door onto its walk points.
#include <gtest/gtest.h>

#include <string>

#include "level_objects/door.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using platform::Vector3;

constexpr std::uint32_t kWalls = 1u << Main::Control::Door::WallLayer;
// The scene's ceiling has its lower face at y 6, with the door between x -1.5 and 1.5; the walk points are in
// the corridor above it.
const Vector3 kBesideTheDoor{4, 5, 0};
const Vector3 kUnderTheDoor{0, 5.5f, 0};
// The point each limb (list order) ends on: hands take walk 0 and 1, then the limbs take walk 0 to 4 in turn.
const Vector3 kLastPoints[] = {{0, 10.7f, 0}, {0.8f, 8, 0}, {-0.8f, 9.5f, 0}, {0.8f, 9.5f, 0}};

class FinishWalkTest : public LevelObjectsTest {
protected:
    // The first of the creature's bodies found inside a wall (its centre in one, or, for a limb, its sphere of
    // 0.4 more than a tenth of a unit into one), or "".
    std::string PartInsideAWall() {
        for (const auto& body : root().gameObject().GetComponentsInChildren<platform::Rigidbody>()) {
            const Vector3 at = body->position();
            if (platform::Physics::CheckSphere(at, 1e-3f, kWalls, platform::QueryTriggerInteraction::Ignore))
                return body->gameObject().Name() + " has its centre in a wall";
        }
        for (int index = 0; index < 4; ++index)
            if (platform::Physics::CheckSphere(leg(index).Position(), 0.3f, kWalls,
                                               platform::QueryTriggerInteraction::Ignore))
                return leg(index).gameObject().Name() + " is deep in a wall";
        return "";
    }
    // The first hand grips the ceiling right of the door, the creature settles, and another limb goes into the
    // open door: the level is won and the finish walk begins.
    void GripBesideTheDoorAndWin() {
        Tap(kBesideTheDoor);
        StepSeconds(2);
        ASSERT_NEAR(leg(0).Position().y, 5.5f, 1e-3f) << "held half a unit below the ceiling";
        ASSERT_GT(leg(0).Position().x, 2.0f) << "beside the door, not under it";
        HoldLimbAt(1, kUnderTheDoor);
    }
    // Frames of the walk, each checked; the first part found inside a wall, or "".
    std::string WalkAndCheck(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            const std::string inside = PartInsideAWall();
            if (!inside.empty()) return inside + " in frame " + std::to_string(frame) + " of the walk";
        }
        return "";
    }
};

TEST_F(FinishWalkTest, ALimbGrippingTheCeilingBesideTheDoorWalksOutWithoutPassingThroughIt) {
    LoadRoom("FinishWalkBesideDoor");
    GripBesideTheDoorAndWin();
    EXPECT_EQ(WalkAndCheck(360), "");
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_LT(glm::distance(leg(index).Position(), kLastPoints[index]), 1e-3f) << "on its last walk point";
        EXPECT_TRUE(leg(index).IsFreezed());
    }
    EXPECT_GT(mover().Position().y, 7.0f) << "the body followed through the door";
}

TEST_F(FinishWalkTest, AWalkPointInsideAWallHoldsTheLimbOffTheWallOnItsWay) {
    LoadRoom("FinishWalkBesideDoor");
    Named("Walk 4").transform().SetPosition({0, 12, 0});  // in the corridor's top wall, lower face at y 11.5
    GripBesideTheDoorAndWin();
    EXPECT_EQ(WalkAndCheck(360), "");
    EXPECT_NEAR(leg(0).Position().y, 11.0f, 1e-3f) << "half a unit below the wall its last step heads into";
    EXPECT_LT(std::abs(leg(0).Position().x), 1.0f) << "in the corridor";
}

}  // namespace

