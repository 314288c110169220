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
};

TEST_F(FinishWalkTest, ALimbGrippingTheCeilingBesideTheDoorWalksOutWithoutPassingThroughIt) {
    LoadRoom("FinishWalkBesideDoor");
    Tap(kBesideTheDoor);  // up and right: the first hand grips the ceiling right of the door
    StepSeconds(2);
    ASSERT_NEAR(leg(0).Position().y, 5.5f, 1e-3f) << "held half a unit below the ceiling";
    ASSERT_GT(leg(0).Position().x, 2.0f) << "beside the door, not under it";

    HoldLimbAt(1, kUnderTheDoor);  // another limb into the open door: the level is won
    ASSERT_EQ(m_Failed.count, 0);
    for (int frame = 0; frame < 360; ++frame) {
        Step();
        const std::string inside = PartInsideAWall();
        ASSERT_EQ(inside, "") << "frame " << frame << " of the walk";
    }
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_LT(glm::distance(leg(index).Position(), kLastPoints[index]), 1e-3f) << "on its last walk point";
        EXPECT_TRUE(leg(index).IsFreezed());
    }
    EXPECT_GT(mover().Position().y, 7.0f) << "the body followed through the door";
}

}  // namespace
