// Limbs and parts through the engine: walking a step at a time and the release on arrival, the kinematic rule
// through Kill and Relive, picking a limb by a point, and the Legs list.
#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using Main::Control::Legs;
using platform::Vector3;

// The tests here load a creature scene and step once before they touch a limb, since they expect
// the state that Initialize leaves: each limb hanging, with a default speed and target.
class PartsTest : public CreatureTest {};

TEST_F(PartsTest, ALimbToBeLetGoIsReleasedInTheFirstStepThatStartsWithinReachAndRaisesEndMoveOnce) {
    Load("Creature");
    Step();
    auto& limb = leg(0);
    const Vector3 start = limb.Position();
    const Vector3 target = start + Vector3(1, 0, 0);
    int endMoves = 0;
    // Stays at -1 if the event never fires, which no real distance can equal.
    float distanceAtEndMove = -1;
    // Measures inside the event, so the distance is the one at the moment of release, before the
    // freed limb can fall.
    limb.SubscribeEndMove([&] {
        ++endMoves;
        distanceAtEndMove = glm::distance(limb.Position(), target);
    });
    // Holding comes before Move because SetIsFreezed(true) drops the target; the other order would
    // cancel the walk.
    limb.SetIsFreezed(true);
    limb.Move(target, true);  // the default speed: 10 units a second, 0.2 a physics step

    // Thirty frames are half a second, about 25 physics steps, where five are needed. Stopping
    // here on a timeout keeps the checks below from reading a limb that is still walking.
    ASSERT_GT(StepUntil([&] { return endMoves > 0; }, 30), 0);
    // Steps start at 1.0, 0.8, 0.6, 0.4, then 0.2 from the target: the fifth (0.04 squared, not above 0.05).
    EXPECT_NEAR(distanceAtEndMove, 0.2f, 1e-3f);
    EXPECT_FALSE(limb.IsFreezed());
    EXPECT_FALSE(limb.FreeOnReached());
    EXPECT_FALSE(limb.Rigidbody()->isKinematic());
    EXPECT_NEAR(glm::length(limb.Rigidbody()->velocity()), 0.0f, 1e-4f);
    // Ten more frames hold at least eight physics steps, enough for a release that repeated itself
    // to raise the event again.
    Step(10);
    EXPECT_EQ(endMoves, 1);
}

TEST_F(PartsTest, MoveTakesItsSpeedFromTheDefaultOrTheCall) {
    Load("Creature");
    Step();
    auto& limb = leg(1);
    limb.SetIsFreezed(true);
    const Vector3 start = limb.Position();
    // Five units is far enough that three steps cannot arrive and cut the walked distance short.
    limb.Move(start + Vector3(0, 5, 0));
    EXPECT_FLOAT_EQ(limb.Speed(), 10.0f);
    Step(3);  // 3 frames of 1/60 s hold 2 or 3 physics steps of 0.02 s
    const float walked = glm::distance(limb.Position(), start);
    // Each physics step covers 10 * 0.02 = 0.2 units, so two steps give 0.4 and three give 0.6;
    // which one happens depends on the time left over from earlier frames.
    EXPECT_TRUE(std::abs(walked - 0.4f) < 1e-3f || std::abs(walked - 0.6f) < 1e-3f) << walked;
    limb.Move(start, false, 12);
    EXPECT_FLOAT_EQ(limb.Speed(), 12.0f);
    // The limb is held already, yet the call still resets its target to where it stands.
    limb.SetIsFreezed(true);
    EXPECT_NEAR(glm::distance(limb.TargetPosition(), limb.Position()), 0.0f, 1e-6f) << "holding drops the target";
}

// The rule being traced is: dragged, or held and alive. It is applied when a setter or Kill runs,
// not continuously, so a flag can change before the body does.
TEST_F(PartsTest, TheRigidBodyIsKinematicExactlyWhenDraggedOrHeldAndAlive) {
    Load("Creature");
    Step();
    auto& limb = leg(2);
    auto kinematic = [&] { return limb.Rigidbody()->isKinematic(); };
    EXPECT_FALSE(kinematic()) << "every limb hangs after Initialize";

    limb.SetIsFreezed(true);
    EXPECT_TRUE(kinematic());
    limb.Kill();
    EXPECT_FALSE(limb.Live);
    EXPECT_FALSE(kinematic());
    // The flag is stored even though IsFreezed reads false for a dead part; Relive below brings it
    // to light.
    limb.SetIsFreezed(true);
    EXPECT_FALSE(limb.IsFreezed()) << "a dead part never reads as held";
    EXPECT_FALSE(kinematic());
    const Vector3 target = limb.TargetPosition();
    limb.Move(limb.Position() + Vector3(3, 0, 0));
    EXPECT_EQ(limb.TargetPosition(), target) << "a dead part ignores Move";

    limb.Relive();
    EXPECT_TRUE(limb.Live);
    EXPECT_TRUE(limb.IsFreezed()) << "the held flag set while dead counts again";
    EXPECT_FALSE(kinematic()) << "Relive does not re-apply the rule";
    // Dragging was off already, so this call changes no flag and serves only to apply the rule
    // again: held and alive now gives kinematic.
    limb.SetEnableMove(false);
    EXPECT_TRUE(kinematic()) << "the next change does";

    limb.Kill();
    limb.SetEnableMove(true);
    EXPECT_TRUE(kinematic()) << "a dragged part is kinematic, dead or not";
    // Live is set directly, so only the held flag can decide the next result. Had Kill left that
    // flag set, ending the drag would leave the body kinematic.
    limb.Live = true;
    limb.SetEnableMove(false);
    EXPECT_FALSE(kinematic()) << "Kill cleared the held flag";
}

TEST_F(PartsTest, ATouchWithinTwoUnitsPicksTheLimbAndCutIsRefused) {
    Load("Creature");
    Step();
    auto& limb = leg(0);
    const Vector3 at = limb.Position();
    EXPECT_TRUE(limb.IsCasted(at + Vector3(2, 0, 0)));
    // The offset is exactly 2 long (1.44 + 2.56 = 4), which shows that depth counts towards the
    // reach as well.
    EXPECT_TRUE(limb.IsCasted(at + Vector3(0, -1.2f, 1.6f)));
    EXPECT_FALSE(limb.IsCasted(at + Vector3(2.01f, 0, 0)));
    limb.Kill();
    EXPECT_TRUE(limb.IsCasted(at)) << "alive or not";

    // The capture begins right before Cut, so the single line expected below comes from that call
    // alone.
    platform::log::Capture log;
    EXPECT_FALSE(limb.Cut(at, at + Vector3(1, 0, 0)));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::log::Level::Error);
    EXPECT_EQ(log.Lines()[0].text, "Not Implemented Exception");
}

TEST_F(PartsTest, TheLegsListFollowsItsOrderAndRefusesPositionsBeyondIt) {
    Load("Creature");
    Step();
    const Legs legs = root().Legs();
    ASSERT_EQ(legs.Count(), 4);
    EXPECT_EQ(legs.Get(0), legs.GetLeg(Legs::LegType::LeftHand));
    EXPECT_EQ(legs.Get(3), legs.GetLeg(Legs::LegType::RightFoot));
    int listed = 0;
    for (const auto& limb : legs) EXPECT_EQ(limb, legs.Get(listed++));
    EXPECT_EQ(listed, 4);

    // EXPECT_THROW with the general type would also accept types derived from it, so the handlers
    // tell the two apart, the narrower one first.
    try {
        legs.Get(4);
        ADD_FAILURE() << "Get(4) should fail";
    } catch (const platform::ArgumentOutOfRangeException&) {
        ADD_FAILURE() << "beyond the list is a general error";
    } catch (const platform::Exception& error) {
        EXPECT_STREQ(error.what(), "There is no foot with a number 4 in the array");
    }
    EXPECT_THROW(legs.Get(-1), platform::ArgumentOutOfRangeException);
    EXPECT_THROW(legs.GetLeg(static_cast<Legs::LegType>(7)), platform::ArgumentOutOfRangeException);
    platform::Ref<Main::Control::Leg> found;
    // The same bad position is reported through the return value here, without an exception, and
    // the reference stays empty.
    EXPECT_FALSE(legs.TryGetLeg(4, found));
    EXPECT_TRUE(found.IsGone());
    EXPECT_TRUE(legs.TryGetLeg(1, found));
    EXPECT_EQ(found, legs.GetLeg(Legs::LegType::RightHand));
}

TEST_F(PartsTest, AnotherOrderListsTheLimbsByIt) {
    Load("ReorderedCreature");
    Step();
    const Legs legs = root().Legs();
    // Get follows the order set in the scene while GetLeg goes by limb type, so comparing the two
    // exposes the order.
    EXPECT_EQ(legs.Get(0), legs.GetLeg(Legs::LegType::RightFoot));
    EXPECT_EQ(legs.Get(1), legs.GetLeg(Legs::LegType::LeftHand));
    EXPECT_EQ(legs.Get(2), legs.GetLeg(Legs::LegType::LeftFoot));
    EXPECT_EQ(legs.Get(3), legs.GetLeg(Legs::LegType::RightHand));
    // Each limb's default speed and target came from Initialize.
    for (const auto& limb : legs) {
        limb->SetIsFreezed(true);
        limb->Move(limb->Position() + Vector3(0, 1, 0));
        EXPECT_FLOAT_EQ(limb->Speed(), 10.0f);
    }
}

}  // namespace
