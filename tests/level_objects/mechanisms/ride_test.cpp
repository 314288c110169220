// A limb holding on to a platform when it starts rides along: with the lift template and a real tap, and with
// placed limbs for the reach, a Yoyo platform, a limb the player sends elsewhere mid-ride and a dead limb.
#include <gtest/gtest.h>

#include "level_objects/platforms/platform.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using Main::Control::Leg;
using Main::Control::Platform;
using platform::Vector3;

class RideTest : public LevelObjectsTest {
protected:
    // The limb index of a remembered limb, or -1.
    int IndexOf(const platform::Ref<Leg>& remembered) {
        for (int index = 0; index < 4; ++index)
            if (remembered.Get() == &leg(index)) return index;
        return -1;
    }
    // The Carrier scene, limb 0 touching the platform inside its grip shell, then put at `holdAt`.
    Platform& TouchCarrier(const Vector3& holdAt) {
        Open("Carrier");
        StepSeconds(2);
        auto& carrier = Component<Platform>("Carrier");
        WalkLimbTo(0, carrier.transform().position() + Vector3(-1.5f, 0.4f, 0));
        EXPECT_EQ(IndexOf(carrier.RememberedLeg()), 0) << "the touch is remembered";
        WalkLimbTo(0, holdAt);
        return carrier;
    }
};

TEST_F(RideTest, ATapOntoTheLiftsButtonTakesTheCreatureUpWithTheLift) {
    Open("LiftRide");
    StepSeconds(2);
    auto& lift = Component<Platform>("Lift");
    const Vector3 liftStart = lift.transform().position();
    const Vector3 rise(0, 8, 0);  // the scene's move point

    Tap(Named("Lift").transform().Find("Button/Cap")->position());
    ASSERT_GT(StepUntil([&] { return lift.IsMoving(); }, 60), 0) << "the leading limb pressed the lift's button";
    const int rider = IndexOf(lift.RememberedLeg());
    ASSERT_GE(rider, 0);
    ASSERT_TRUE(lift.IsCarrying()) << "the limb that pressed holds on to the lift";
    const Vector3 grip = leg(rider).Position() - lift.transform().position();

    // The limb keeps its place on the lift all the way up (4 s, the lift's time).
    for (int frame = 0; frame < 240 && lift.IsMoving(); ++frame) {
        Step();
        EXPECT_NEAR(glm::distance(leg(rider).Position() - lift.transform().position(), grip), 0.0f, 1e-3f)
            << "frame " << frame;
    }
    EXPECT_FALSE(lift.IsMoving());
    EXPECT_EQ(lift.transform().position(), liftStart + rise);
    EXPECT_NEAR(glm::distance(leg(rider).Position(), liftStart + grip + rise), 0.0f, 1e-4f);

    // Let go by the lift at the top: still held there, not walked back to where it gripped.
    StepSeconds(1);
    EXPECT_FALSE(lift.IsCarrying());
    EXPECT_TRUE(leg(rider).IsFreezed());
    EXPECT_NEAR(glm::distance(leg(rider).Position(), liftStart + grip + rise), 0.0f, 1e-4f);
    EXPECT_GT(mover().Position().y, liftStart.y + rise.y - 3) << "the body came up, hanging from the limb";
}

TEST_F(RideTest, OnAYoyoPlatformTheLimbStaysAtTheFarEnd) {
    Open("Carrier");
    StepSeconds(2);
    auto& shuttle = Component<Platform>("Shuttle");
    const Vector3 start = shuttle.transform().position();
    WalkLimbTo(1, start + Vector3(1.5f, 0.4f, 0));
    const Vector3 held = leg(1).Position();
    shuttle.Move();
    StepSeconds(2.05);
    EXPECT_NEAR(glm::distance(leg(1).Position(), held + Vector3(0, 4, 0)), 0.0f, 1e-4f);
    StepSeconds(2);
    EXPECT_EQ(shuttle.transform().position(), start) << "back";
    EXPECT_NEAR(glm::distance(leg(1).Position(), held + Vector3(0, 4, 0)), 0.0f, 1e-4f) << "the limb stayed up";
    EXPECT_TRUE(leg(1).IsFreezed());
}

TEST_F(RideTest, AReachOfNineMeansThreeUnitsFromThePlatform) {
    struct Case {
        float distance;
        bool rides;
    };
    for (const Case each : {Case{2.9f, true}, Case{3.1f, false}}) {
        SCOPED_TRACE(each.distance);
        if (HasEngine()) StopEngine();
        auto& carrier = TouchCarrier(Vector3(4.5f - each.distance, -2, 0));
        const Vector3 held = leg(0).Position();
        carrier.Move();
        EXPECT_EQ(carrier.IsCarrying(), each.rides);
        EXPECT_EQ(IndexOf(carrier.RememberedLeg()), each.rides ? 0 : -1) << "a limb out of reach is forgotten";
        StepSeconds(2.05);
        EXPECT_NEAR(glm::distance(leg(0).Position(), held + Vector3(0, each.rides ? 4.0f : 0.0f, 0)), 0.0f, 1e-4f);
        if (!each.rides) {
            // Whichever limb touches it next (the creature swings about) is remembered again.
            WalkLimbTo(0, carrier.transform().position() + Vector3(-1.5f, 0.4f, 0));
            EXPECT_GE(IndexOf(carrier.RememberedLeg()), 0) << "once forgotten, a new touch is remembered";
        }
    }
}

TEST_F(RideTest, ALimbThePlayerSendsElsewhereDuringTheRideIsLetGo) {
    auto& carrier = TouchCarrier(Vector3(3.0f, -1.6f, 0));
    carrier.Move();
    ASSERT_TRUE(carrier.IsCarrying());
    StepSeconds(0.5);
    // A tap up and to the left: limb 1 leads to the left wall, limb 0 follows half a second later.
    Tap(mover().Position() + Vector3(-3, 2, 0));
    ASSERT_GT(StepUntil([&] { return leg(0).FreeOnReached(); }, 60), 0) << "limb 0 was sent after the leader";
    const Vector3 sentTo = leg(0).TargetPosition();
    Step();
    EXPECT_FALSE(carrier.IsCarrying());
    EXPECT_EQ(leg(0).TargetPosition(), sentTo) << "the ride leaves the mover's target alone";
    StepSeconds(2);
    EXPECT_LT(leg(0).Position().x, 3.0f) << "limb 0 went left, not up with the platform";
}

TEST_F(RideTest, ADeadLimbIsNotCarried) {
    auto& carrier = TouchCarrier(Vector3(3.0f, -1.6f, 0));
    leg(0).Kill();
    carrier.Move();
    EXPECT_FALSE(carrier.IsCarrying());
    EXPECT_EQ(IndexOf(carrier.RememberedLeg()), -1);
}

}  // namespace
