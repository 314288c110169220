// The creature hanging from a wall in the sandbox comes to rest within a few seconds: its ropes damp the swing
// of the body on the held limb and of the free limbs on the body.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using platform::Vector3;

class HangingTest : public CreatureTest {
protected:
    float FastestPart() {
        float fastest = 0;
        for (const auto& part : root().gameObject().GetComponentsInChildren<Main::Control::Part>())
            fastest = std::max(fastest, glm::length(part->Rigidbody()->velocity()));
        return fastest;
    }
};

TEST_F(HangingTest, AfterATapTheHangingCreatureComesToRestWithinAFewSeconds) {
    StartEngine(GameContentPath(), 1);
    m_Pointer = &platform::UseScriptedPointer();
    LoadScene("Sandbox");
    StepSeconds(2);
    Tap(mover().Position() + Vector3(4, 3, 0));  // the left hand to the right wall; the rest follows and hangs
    // The time from the tap after which every part stays slower than 0.05 units per second, over 10 s.
    constexpr float kAtRest = 0.05f;
    int restingSince = -1;
    float atNine = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        Step();
        const float fastest = FastestPart();
        if (frame == 540) atNine = fastest;
        if (fastest >= kAtRest) restingSince = -1;
        else if (restingSince < 0) restingSince = frame;
    }
    std::printf("[hanging] at rest (every part under %.2f units per second) %.2f s after the tap; %.3f at 9 s\n",
                static_cast<double>(kAtRest), restingSince / 60.0, static_cast<double>(atNine));
    ASSERT_GT(restingSince, 0) << "it never came to rest";
    EXPECT_LE(restingSince, 4 * 60) << "at rest within 4 s of the tap: some 3 s of hanging";
    EXPECT_TRUE(leg(0).IsFreezed()) << "hanging from the hand that went";
}

}  // namespace
