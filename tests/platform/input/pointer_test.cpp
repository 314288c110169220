/*
 * Queues presses, moves and releases on a scripted pointer, steps the engine and checks what
 * Pointer reports for the frame just run. A change has to be queued before the Step that should
 * show it. Changes without a frame number go out in the order they were queued, while those with
 * one wait for that engine frame.
 */
#include "platform/input/pointer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/scripted_pointer.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Pointer;
using platform::Vector2;
using platform::Vector3;

class PointerTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        pointer = &platform::UseScriptedPointer();
    }

    // One letter a frame: P pressed, H held, R released, - nothing; "PR" would be a press and a release.
    std::string Edges() const {
        std::string edges;
        if (Pointer::Pressed()) edges += 'P';
        // Held is true in the frame of the press as well, so that frame is left to P alone.
        if (Pointer::Held() && !Pointer::Pressed()) edges += 'H';
        if (Pointer::Released()) edges += 'R';
        return edges.empty() ? "-" : edges;
    }
    std::vector<std::string> RunAndRead(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back(Edges());
        }
        return seen;
    }

    // Borrowed, not owned; set after StartEngine and not used once a test has stopped the engine.
    platform::ScriptedPointer* pointer = nullptr;
};

TEST_F(PointerTest, PressHoldMoveAndReleaseReadAsAPlayerWouldSeeThem) {
    pointer->Press({10, 20});
    Step();
    EXPECT_TRUE(Pointer::Pressed());
    EXPECT_TRUE(Pointer::Held());
    EXPECT_FALSE(Pointer::Released());
    EXPECT_EQ(Pointer::Position(), Vector3(10, 20, 0));

    pointer->MoveTo({30, 45.5f});
    Step();
    EXPECT_FALSE(Pointer::Pressed());
    EXPECT_TRUE(Pointer::Held());
    EXPECT_EQ(Pointer::Position(), Vector3(30, 45.5f, 0));

    pointer->Release();
    Step();
    EXPECT_TRUE(Pointer::Released());
    EXPECT_FALSE(Pointer::Held());
    EXPECT_EQ(Pointer::Position(), Vector3(30, 45.5f, 0)) << "a release stays where the pointer was";

    EXPECT_EQ(RunAndRead(2), (std::vector<std::string>{"-", "-"}));
}

TEST_F(PointerTest, OneButtonChangeAFrameSoATapLastsTwoFrames) {
    pointer->Tap({5, 5});
    pointer->Tap({7, 7});
    // Four button changes are queued at once, and each takes a frame of its own.
    EXPECT_EQ(RunAndRead(5), (std::vector<std::string>{"P", "R", "P", "R", "-"}));
    EXPECT_EQ(Pointer::Position(), Vector3(7, 7, 0));
}

TEST_F(PointerTest, ScheduledChangesApplyAtTheirFrameAndLateOnesAtTheNext) {
    pointer->PressAt(3, {1, 1});
    pointer->MoveAt(4, {2, 2});
    pointer->ReleaseAt(6, {3, 3});
    // Frames count from 1, so the third letter is frame 3. The move at frame 4 changes no button
    // and reads as H.
    EXPECT_EQ(RunAndRead(7), (std::vector<std::string>{"-", "-", "P", "H", "H", "R", "-"}));

    pointer->PressAt(2, {9, 9});  // frame 2 has passed
    // Seven frames have run, so the late press lands in frame 8.
    EXPECT_EQ(RunAndRead(1), (std::vector<std::string>{"P"}));
    EXPECT_EQ(pointer->PendingCount(), 0u);
}

TEST_F(PointerTest, WithoutAnEngineThePointerIsUpAtTheOrigin) {
    pointer->Press({10, 10});
    Step();
    // Stopped with the button still down, so a state left over from the engine would show in the
    // checks below.
    StopEngine();
    EXPECT_FALSE(Pointer::Pressed());
    EXPECT_FALSE(Pointer::Held());
    EXPECT_FALSE(Pointer::Released());
    EXPECT_EQ(Pointer::Position(), Vector3(0.0f));
}

}  // namespace
