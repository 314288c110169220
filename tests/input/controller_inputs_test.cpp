// The pointer queries and the master input switch.
#include <gtest/gtest.h>

#include "input/controller_inputs.h"
#include "platform/core/errors.h"
#include "tests/input/input_test_fixture.h"

namespace {

using Input::ControllerInputs;
using Input::MouseStatue;

class ControllerInputsTest : public gripling::test::InputTest {};

TEST_F(ControllerInputsTest, ThePointerStateFollowsAPressFromDownToUp) {
    Load("Input");
    struct Frame {
        const char* what;
        MouseStatue state;
        bool any, down, idle, up;
    };
    // Checks every query within the same frame, so GetMouseState() and the OnMouse() overloads are
    // compared on one pointer state.
    auto expect = [](const Frame& f) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(ControllerInputs::GetMouseState(), f.state);
        EXPECT_EQ(ControllerInputs::OnMouse(), f.any);
        EXPECT_EQ(ControllerInputs::OnMouse(MouseStatue::Down), f.down);
        EXPECT_EQ(ControllerInputs::OnMouse(MouseStatue::Idle), f.idle);
        EXPECT_EQ(ControllerInputs::OnMouse(MouseStatue::Up), f.up);
        // Asking for Non answers false even when the state is Non, so it cannot be used to test
        // for an untouched pointer.
        EXPECT_FALSE(ControllerInputs::OnMouse(MouseStatue::Non));
    };
    expect({"before", MouseStatue::Non, false, false, false, false});
    Press(gripling::test::kFree);
    // In the first frame the state is Down, yet OnMouse(Idle) is already true: that query means
    // "held", and the press frame counts as held.
    expect({"pressed", MouseStatue::Down, true, true, true, false});
    Step();
    expect({"held", MouseStatue::Idle, true, false, true, false});
    Release();
    // The release frame still counts as pointer activity for OnMouse() without arguments.
    expect({"released", MouseStatue::Up, true, false, false, true});
    Step();
    expect({"after", MouseStatue::Non, false, false, false, false});

    Press(gripling::test::kFree);
    // The press is already under way when the switch goes off, and the queries fall silent at
    // once, without a step.
    ControllerInputs::s_EnableInputs = false;
    expect({"switched off", MouseStatue::Non, false, false, false, false});
}

TEST_F(ControllerInputsTest, TheUITestSeesTheDefaultRayCastersElements) {
    Load("Input");
    Press(gripling::test::kOverUI);
    EXPECT_TRUE(ControllerInputs::IsRaycastedUI());
    // The flag says whether the pointer may be over the UI: with false a press there does not
    // count, with true it does.
    EXPECT_FALSE(ControllerInputs::OnMouse(false));
    EXPECT_TRUE(ControllerInputs::OnMouse(true));
    EXPECT_FALSE(ControllerInputs::OnMouse(MouseStatue::Down, false));
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseStatue::Down, true));
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseStatue::Idle, false)) << "only Down looks at the UI";
    Release();
    Press(gripling::test::kFree);
    EXPECT_FALSE(ControllerInputs::IsRaycastedUI()) << "the backdrop is no ray-cast target";
    EXPECT_TRUE(ControllerInputs::OnMouse(false));
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseStatue::Down, false));
}

TEST_F(ControllerInputsTest, WithNoRayCasterLeftTheUIQueriesThrowEvenWhenSwitchedOff) {
    Load("Input");
    StopEngine();  // the scene's ray caster is gone with it
    // The missing ray caster is noticed before the switch is looked at, so turning input off does
    // not spare callers that pass the flag. OnMouse() without arguments and GetMouseState() do not
    // need the ray caster.
    ControllerInputs::s_EnableInputs = false;
    EXPECT_THROW(ControllerInputs::IsRaycastedUI(), platform::ArgumentNullException);
    EXPECT_THROW(ControllerInputs::OnMouse(true), platform::ArgumentNullException);
    EXPECT_THROW(ControllerInputs::OnMouse(MouseStatue::Up, true), platform::ArgumentNullException);
    EXPECT_NO_THROW(ControllerInputs::OnMouse());
    EXPECT_EQ(ControllerInputs::GetMouseState(), MouseStatue::Non);
}

}  // namespace
