// Routines wait in scaled game time, resume after the frame's updates, nest, and end with their object.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

class Waiter : public platform::Component {
public:
    std::vector<std::string> steps;
    platform::Routine WaitHalfSecond() {
        steps.push_back("begin");
        co_await platform::WaitForSeconds{0.5f};
        steps.push_back("after wait at frame " + std::to_string(platform::Time::FrameCount()));
    }
    // Writes down the frame count on both sides of the wait, so a test can see whether a wait of
    // zero ends within the same frame.
    platform::Routine ZeroWait() {
        steps.push_back("zero begin " + std::to_string(platform::Time::FrameCount()));
        co_await platform::WaitForSeconds{0.0f};
        steps.push_back("zero end " + std::to_string(platform::Time::FrameCount()));
    }
    platform::Routine Inner() {
        steps.push_back("inner");
        co_await platform::NextFrame{};
        steps.push_back("inner done");
    }
    // Waits for a whole routine instead of a time or a frame, so its last entry may only come
    // after "inner done".
    platform::Routine Outer() {
        steps.push_back("outer");
        co_await Inner();
        steps.push_back("outer done");
    }
    // Counts before it waits, so the run inside StartRoutine already makes ticks 1 and each
    // resumption adds one.
    platform::Routine Forever() {
        for (;;) {
            ++ticks;
            co_await platform::NextFrame{};
        }
    }
    int ticks = 0;
};

class RoutineTest : public gripling::test::EngineTest {
protected:
    platform::Ref<Waiter> MakeWaiter() { return engine().CreateObject("W").AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesAfterHalfASecond) {
    auto waiter = MakeWaiter();
    waiter->StartRoutine(waiter->WaitHalfSecond());
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin"}));
    Step(29);  // 29/60 s < 0.5 s
    EXPECT_EQ(waiter->steps.size(), 1u);
    // The 30th frame brings the total to 30/60 s = 0.5 s, which is enough: the wait ends when the
    // time is reached, not one frame later.
    Step(1);
    ASSERT_EQ(waiter->steps.size(), 2u);
    EXPECT_EQ(waiter->steps[1], "after wait at frame 30");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsAWaitAndOneReleasesIt) {
    auto waiter = MakeWaiter();
    platform::Time::SetTimeScale(0.0f);
    waiter->StartRoutine(waiter->WaitHalfSecond());
    // 120 frames would be 2 s at normal speed, four times the wait, but at scale zero no game time
    // passes.
    Step(120);
    EXPECT_EQ(waiter->steps.size(), 1u);
    platform::Time::SetTimeScale(1.0f);
    // The full half second is still to go, since the stopped frames counted for nothing.
    Step(30);
    EXPECT_EQ(waiter->steps.size(), 2u);
}

TEST_F(RoutineTest, AZeroWaitLastsUntilTheNextFrame) {
    // Moves the frame count to 1, so the entries below read 1 and 2 and show that exactly one
    // frame lies between them.
    Step();
    auto waiter = MakeWaiter();
    waiter->StartRoutine(waiter->ZeroWait());
    Step();
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"zero begin 1", "zero end 2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto waiter = MakeWaiter();
    waiter->StartRoutine(waiter->Outer());
    // StartRoutine runs through the outer routine into the inner one, up to the first real wait.
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"outer", "inner"}));
    Step();
    // The outer routine goes on in the very frame in which the inner one ends, without losing
    // another frame.
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingTheComponentDoesNot) {
    auto waiter = MakeWaiter();
    waiter->StartRoutine(waiter->Forever());
    Step(3);
    // One tick from the start and three from the frames: 1 + 3 = 4.
    EXPECT_EQ(waiter->ticks, 4);
    waiter->SetEnabled(false);
    Step(2);
    // Two more ticks although the component is disabled, so 4 + 2 = 6.
    EXPECT_EQ(waiter->ticks, 6);
    waiter->gameObject().SetActive(false);
    Step(2);
    EXPECT_EQ(waiter->ticks, 6);
    // The routine was ended by the deactivation, not merely paused, so nothing is left to resume.
    EXPECT_EQ(engine().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingByTheIdOfAnEndedRoutineLeavesTheNewerRoutinesAlone) {
    auto waiter = MakeWaiter();
    const platform::RoutineId ended = waiter->StartRoutine(waiter->ZeroWait());
    Step(2);  // ended and released: a new routine may take its place
    const platform::RoutineId forever = waiter->StartRoutine(waiter->Forever());
    // The ids must differ even if the new routine takes over the old one's place. Otherwise the
    // stop below would hit the wrong routine.
    EXPECT_NE(forever, ended);
    waiter->StopRoutine(ended);
    Step(3);
    EXPECT_EQ(waiter->ticks, 4);  // ran at once, then every frame
    waiter->StopRoutine(forever);
    EXPECT_EQ(engine().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ManyRoutinesResumeInTheOrderTheyStarted) {
    auto waiter = MakeWaiter();
    std::vector<int> order;
    // The captured reference to order lives in the lambda object and not in the coroutine's own
    // state, so tick has to outlive each resumption of its routines. The id is a parameter and is
    // kept by each routine itself.
    auto tick = [&order](int id) -> platform::Routine {
        for (;;) {
            co_await platform::NextFrame{};
            order.push_back(id);
        }
    };
    std::vector<platform::RoutineId> ids;
    for (int i = 0; i < 50; ++i) ids.push_back(waiter->StartRoutine(tick(i)));
    for (int i = 0; i < 50; i += 2) waiter->StopRoutine(ids[static_cast<std::size_t>(i)]);  // free every other slot
    for (int i = 50; i < 60; ++i) waiter->StartRoutine(tick(i));                             // reuse them
    Step();
    // The 25 odd ids that were left alone come first, then 50 to 59. Newcomers in freed places
    // must not resume ahead of older routines. Together that makes 25 + 10 = 35 running.
    std::vector<int> expected;
    for (int i = 1; i < 50; i += 2) expected.push_back(i);
    for (int i = 50; i < 60; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(engine().RunningRoutineCount(), 35u);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    auto waiter = MakeWaiter();
    waiter->StartRoutine(waiter->Forever());
    // The object is destroyed before the routine has been resumed even once; the frames that
    // follow have to clear it away.
    engine().Destroy(waiter->gameObject());
    Step(2);
    EXPECT_EQ(engine().RunningRoutineCount(), 0u);
}

}  // namespace
