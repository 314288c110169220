// The controller's gestures through the input hub: a drag that starts on a limb drags it, one that starts away
// is a swipe, one whose first cast misses the plane is ignored to its end, a tap moves, and Fail silences it.
#include <gtest/gtest.h>

#include "character/controller.h"
#include "platform/core/errors.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using Main::Control::Controller;
using platform::Vector3;

class ControllerTest : public CreatureTest {};

TEST_F(ControllerTest, ABuildWithoutACharacterFails) {
    Load("Room");
    try {
        Controller controller{platform::Ref<Main::Control::IMainCharacter>()};
        ADD_FAILURE();
    } catch (const platform::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "IMainCharacter has a null value!...");
    }
}

TEST_F(ControllerTest, ADragThatStartsOnALimbDragsItUntilTheRelease) {
    Load("DragRoom");
    Step();
    const Vector3 start = leg(0).Position();
    PressAt(start);
    DragTo(start + Vector3(0.3f, 0, 0));  // begin-drag and drag, within 2 units of the limb
    EXPECT_EQ(controller().state(), Controller::State::Move);
    EXPECT_FALSE(mover().DraggedLeg().IsGone());
    DragTo(start + Vector3(0, -1.5f, 0));
    StepSeconds(0.5);
    EXPECT_NEAR(glm::distance(leg(0).Position(), start + Vector3(0, -1.5f, 0)), 0.0f, 0.05f);
    ReleaseAt(start + Vector3(0, -1.5f, 0));
    EXPECT_EQ(controller().state(), Controller::State::Non);
    EXPECT_TRUE(mover().DraggedLeg().IsGone());
}

TEST_F(ControllerTest, ADragThatStartsAwayFromTheLimbsIsASwipe) {
    Load("DragRoom");
    Step();
    PressAt(Vector3(0, -4, 0));
    DragTo(Vector3(0.5f, -4, 0));
    EXPECT_EQ(controller().state(), Controller::State::Cut);
    DragTo(Vector3(1, -4, 0));
    EXPECT_EQ(controller().state(), Controller::State::Cut);
    ReleaseAt(Vector3(1, -4, 0));
    EXPECT_EQ(controller().state(), Controller::State::Non);
}

TEST_F(ControllerTest, WithDragsOffADragOnALimbIsASwipeAndMovesNothing) {
    Load("Room");
    Step();
    const Vector3 start = leg(0).Position();
    PressAt(start);
    DragTo(start + Vector3(0.3f, 0, 0));
    EXPECT_EQ(controller().state(), Controller::State::Cut);
    DragTo(start + Vector3(2, 0, 0));
    ReleaseAt(start + Vector3(2, 0, 0));
    EXPECT_EQ(controller().state(), Controller::State::Non);
    EXPECT_FALSE(leg(0).Rigidbody()->isKinematic());
    EXPECT_FALSE(mover().IsTapMoveUnderWay()) << "the release of a drag is no tap";
}

TEST_F(ControllerTest, ADragWhoseFirstCastMissesThePlaneIsIgnored) {
    Load("TiltedCamera");  // looks along +y: the upper half of the screen never meets z = 0
    Step();
    m_Pointer->Press({270, 900});
    Step();
    m_Pointer->MoveTo({270, 910});
    Step();
    EXPECT_EQ(controller().state(), Controller::State::Non);
    m_Pointer->MoveTo({270, 100});  // would meet the plane now, but this gesture is over for the controller
    Step();
    EXPECT_EQ(controller().state(), Controller::State::Non);
    m_Pointer->Release();
    Step();
    // A new gesture in the lower half is heard.
    m_Pointer->Press({270, 100});
    Step();
    m_Pointer->MoveTo({280, 100});
    Step();
    EXPECT_EQ(controller().state(), Controller::State::Cut);
}

TEST_F(ControllerTest, AfterFailNothingReachesTheCreature) {
    Load("DragRoom");
    Step();
    const Vector3 start = leg(0).Position();
    PressAt(start);
    DragTo(start + Vector3(0.3f, 0, 0));
    ASSERT_EQ(controller().state(), Controller::State::Move);
    controller().Fail();
    DragTo(start + Vector3(0, -1.5f, 0));
    ReleaseAt(start + Vector3(0, -1.5f, 0));
    EXPECT_EQ(controller().state(), Controller::State::Fail);
    EXPECT_FALSE(mover().DraggedLeg().IsGone()) << "EndMove never came";
    Tap(Vector3(-3, 0, 0));
    EXPECT_FALSE(mover().IsTapMoveUnderWay());
    EXPECT_EQ(controller().state(), Controller::State::Fail);
}

}  // namespace
