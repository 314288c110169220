/*
 * Checks that tweens move, scale and turn transforms in scaled game time while the real engine
 * steps its frames. Each test makes a target, starts a tween with chained settings, steps a known
 * number of frames and then compares the target's values, the handle and the count of running
 * tweens. At 60 frames a second, a one second tween at normal speed lands on frame 60. The later
 * tests cover how tweens end: by landing, by being killed, by losing their target or callback
 * owner, or with a callback that throws.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Tween;
using platform::Vector3;

class TweenTest : public gripling::test::EngineTest {
protected:
    // Starts the engine before the test body, so that a test can set the time scale or the clock's
    // start value before it makes its first object.
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
    }
    platform::Transform& MakeObject(const char* name = "Target", Vector3 position = Vector3(0.0f)) {
        auto& transform = engine().CreateObject(name).transform();
        transform.SetPosition(position);
        return transform;
    }
};

// Makes a tween from inside a frame callback, the way game components do.
class TweenOnStart : public platform::Component {
public:
    // The callback holds this, and the tween moves the component's own object. Destroying that
    // object ends the tween without a call, so the callback does not run on a destroyed component.
    void Start() override {
        startedAt = platform::Time::GameTime();
        Tween::Move(transform(), Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([this] {
            finishedAt = platform::Time::GameTime();
        });
    }
    // Minus one stands for "has not happened", since game time does not go below zero; the test
    // checks for that before it compares the two times.
    double startedAt = -1;
    double finishedAt = -1;
};

TEST_F(TweenTest, LandsAfterItsDurationInScaledTime) {
    struct Case {
        float timeScale;
        int framesToLand;
    };
    // The frames needed are 60 divided by the time scale: at 0.25 a frame advances game time by
    // 1/240 s, so one second takes 240 frames.
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{2.0f, 30}, Case{0.25f, 240}}) {
        SCOPED_TRACE(c.timeScale);
        platform::Time::SetTimeScale(c.timeScale);
        auto& target = MakeObject();
        int completions = 0;
        auto handle = Tween::Move(target, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        Step(c.framesToLand / 2);
        EXPECT_NEAR(target.position().x, 5.0f, 1e-3f);
        // Stops one frame short of the end, to show that the tween does not land early.
        Step(c.framesToLand / 2 - 1);
        EXPECT_LT(target.position().x, 10.0f);
        EXPECT_TRUE(handle.IsActive());
        EXPECT_EQ(completions, 0);
        Step(1);
        // Compared exactly: the last step sets the end value itself and leaves no rounding from
        // the interpolation.
        EXPECT_EQ(target.position(), Vector3(10, 0, 0));
        EXPECT_FALSE(handle.IsActive());
        // Runs on past the end, to show that the callback is not called a second time.
        Step(30);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, StandsStillWhileTimeIsStopped) {
    auto& target = MakeObject();
    Tween::Move(target, Vector3(10, 0, 0), 1.0f);
    Step(30);
    const float reached = target.position().x;
    platform::Time::SetTimeScale(0.0f);
    Step(600);
    EXPECT_EQ(target.position().x, reached);
    // The tween is held, not ended, so it still counts as running.
    EXPECT_EQ(Tween::RunningCount(), 1);
}

TEST_F(TweenTest, MadeInsideAFrameLandsWhenGameTimeHasAdvancedByItsDuration) {
    auto& object = engine().CreateObject("Mover");
    // Lets some game time pass first, so a tween that measured from zero and not from its own
    // start would show up.
    Step(5);
    auto starter = object.AddComponent<TweenOnStart>();
    // Two seconds are enough for Start, which waits for the next frame, and for the one second
    // tween after it.
    Step(120);
    ASSERT_GE(starter->finishedAt, 0.0);
    // The tolerance is far below one frame of about 0.0167 s, so landing a single frame early or
    // late fails.
    EXPECT_NEAR(starter->finishedAt - starter->startedAt, 1.0, 1e-4);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // Half the time gives 0.75 of the way with this ease, where a linear one would give 4.
    auto& target = MakeObject();
    Tween::Move(target, Vector3(8, 0, 0), 1.0f);
    Step(30);
    EXPECT_NEAR(target.position().x, 6.0f, 1e-3f);  // 8 * (1 - 0.5^2)
}

TEST_F(TweenTest, LoopsAndYoyoCounts) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float secondsToEnd;  // when the callback runs
        float endX;
        float xAtOneAndAHalfSeconds;
    };
    // At 1.5 s the looping cases are halfway through their second leg: a restart runs from 0 up to
    // 5, a yoyo from 10 down to 5. The end value depends on the number of legs, so a yoyo with two
    // legs finishes back at 0 and one with three at 10. A single leg stays at 10 after landing.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, 1.0f, 10.0f, 10.0f},
        {"zero counts as once", 0, LoopType::Yoyo, 1.0f, 10.0f, 10.0f},
        {"restart three times", 3, LoopType::Restart, 3.0f, 10.0f, 5.0f},
        {"there and back", 2, LoopType::Yoyo, 2.0f, 0.0f, 5.0f},
        {"there, back and there", 3, LoopType::Yoyo, 3.0f, 10.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& target = MakeObject();
        int completions = 0;
        double completedAt = -1;
        const double start = platform::Time::GameTime();
        Tween::Move(target, Vector3(10, 0, 0), 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] {
                ++completions;
                completedAt = platform::Time::GameTime();
            });
        StepSeconds(1.5);
        EXPECT_NEAR(target.position().x, c.xAtOneAndAHalfSeconds, 1e-3f);
        // Makes 4.5 s in all, well past the longest case of 3 s, so a callback that came twice
        // would be counted.
        StepSeconds(3.0);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(completedAt - start, c.secondsToEnd, 1e-4);
        EXPECT_EQ(target.position().x, c.endX);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingUntilKilled) {
    auto& target = MakeObject();
    bool completed = false;
    // A loop count of -1 runs without end, so OnComplete must never be called here, not even by
    // the plain Kill below.
    auto handle = Tween::Move(target, Vector3(10, 0, 0), 2.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { completed = true; });
    StepSeconds(2.0);
    EXPECT_NEAR(target.position().x, 10.0f, 1e-3f);  // at the move point after one leg
    StepSeconds(2.0);
    EXPECT_NEAR(target.position().x, 0.0f, 1e-3f);  // back at the start after two
    // 105 s in legs of 2 s is 52.5 legs. The 52 whole ones end at the start, and half of the next
    // one out gives 5. The tolerance is wider because the time has been summed over thousands of
    // frames.
    StepSeconds(101.0);
    EXPECT_NEAR(target.position().x, 5.0f, 1e-2f);  // 105 s: halfway out on the 53rd leg
    EXPECT_TRUE(handle.IsActive());
    handle.Kill();
    const float stoppedAt = target.position().x;
    Step(10);
    // Kill without an argument leaves the target where it was; it neither jumps to the end nor
    // returns to the start.
    EXPECT_EQ(target.position().x, stoppedAt);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, RelativeModeAddsToTheStartValue) {
    auto& mover = MakeObject("Mover", Vector3(5, 5, 0));
    auto& grower = MakeObject("Grower");
    grower.SetLocalScale(Vector3(2.0f));
    auto& turner = MakeObject("Turner");
    turner.SetLocalEulerAngles(Vector3(0, 30, 0));
    // The given value is added to where each target starts: (5, 5, 0) + (1, 2, 0) = (6, 7, 0),
    // scale 2 + (1, 0, -1) = (3, 2, 1), and 30 + 60 = 90 degrees.
    Tween::Move(mover, Vector3(1, 2, 0), 0.5f).SetRelative();
    Tween::Scale(grower, Vector3(1, 0, -1), 0.5f).SetRelative();
    Tween::RotateLocal(turner, Vector3(0, 60, 0), 0.5f).SetRelative();
    StepSeconds(0.5);
    EXPECT_EQ(mover.position(), Vector3(6, 7, 0));
    EXPECT_EQ(grower.localScale(), Vector3(3, 2, 1));
    EXPECT_NEAR(turner.localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, RotatesTheShortestWay) {
    auto& turner = MakeObject();
    Tween::RotateLocal(turner, Vector3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    // 270 degrees one way is 90 the other: halfway is -45 (315), not 135.
    EXPECT_NEAR(turner.localEulerAngles().y, 315.0f, 1e-2f);
    StepSeconds(0.5);
    EXPECT_NEAR(turner.localEulerAngles().y, 270.0f, 1e-2f);
}

TEST_F(TweenTest, LocalYTweenLeavesTheOtherAxesFree) {
    auto& parent = MakeObject("Parent", Vector3(100, 0, 0));
    auto& cap = engine().CreateObject("Cap", &parent).transform();
    cap.SetLocalPosition(Vector3(0, 1, 0));
    Tween::MoveLocalY(cap, 0.5f, 0.5f);
    Step(10);
    // Passes the current y back in, so the tween's progress is kept while x and z are changed from
    // outside. A tween that wrote the whole position would undo the 3 and the 4.
    cap.SetLocalPosition(Vector3(3, cap.localPosition().y, 4));
    StepSeconds(0.5);
    EXPECT_EQ(cap.localPosition(), Vector3(3, 0.5f, 4));
    // The parent stands at x = 100, so local 3 becomes 103.
    EXPECT_EQ(cap.position(), Vector3(103, 0.5f, 4));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    auto& target = MakeObject();
    int completions = 0;
    auto handle = Tween::Scale(target, 0.0f, 1.2f).OnComplete([&] { ++completions; });
    // Three frames are 0.05 s of 1.2 s, so the end value found below can only come from the kill.
    Step(3);
    handle.Kill(true);
    EXPECT_EQ(target.localScale(), Vector3(0.0f));
    EXPECT_EQ(completions, 1);
    handle.Kill(true);  // already over: nothing more
    // 90 frames are 1.5 s, longer than the tween would have taken, so a landing that still came
    // would be counted.
    Step(90);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    auto& target = MakeObject();
    std::vector<double> completions;
    // The second tween is made while the first one's callback is running, so starting a tween from
    // there has to be allowed. It begins at 0.5 s and therefore lands at 1.0 s.
    Tween::Move(target, Vector3(1, 0, 0), 0.5f).OnComplete([&] {
        completions.push_back(platform::Time::GameTime());
        Tween::Move(target, Vector3(1, 1, 0), 0.5f).OnComplete([&] { completions.push_back(platform::Time::GameTime()); });
    });
    StepSeconds(2.0);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_NEAR(completions[0], 0.5, 1e-4);
    EXPECT_NEAR(completions[1], 1.0, 1e-4);
    EXPECT_EQ(target.position(), Vector3(1, 1, 0));
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    auto& doomed = engine().CreateObject("Doomed");
    auto& child = engine().CreateObject("Child", &doomed.transform()).transform();
    int completions = 0;
    auto own = Tween::Move(doomed.transform(), Vector3(10, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    // Would run for ever by itself, so only the destruction of the parent, which takes the child
    // along, can end it.
    auto childs = Tween::Scale(child, 3.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Step(20);
    engine().Destroy(doomed);
    EXPECT_FALSE(own.IsActive());  // marked for destruction: over at once
    Step(60);
    EXPECT_FALSE(childs.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::RunningCount(), 0);
    own.Kill(true);  // on a gone target: nothing, no crash
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbackWithAnOwnerIsSkippedOnceTheOwnerIsGone) {
    auto& target = MakeObject();
    auto& owner = engine().CreateObject("Owner");
    int completions = 0;
    // The first callback belongs to an object that is destroyed on the way, the second to the
    // target, which stays. One completion is expected, and the target still arrives, because
    // losing the owner silences the callback and does not stop the movement.
    Tween::Move(target, Vector3(1, 0, 0), 0.5f).OnComplete(owner, [&] { ++completions; });
    Tween::Move(target, Vector3(1, 0, 0), 0.5f).OnComplete(target, [&] { ++completions; });
    Step(5);
    engine().Destroy(owner);
    StepSeconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(target.position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, TargetGoneWithItsSceneEndsItsTween) {
    auto& target = MakeObject();
    bool completed = false;
    Tween::Move(target, Vector3(10, 0, 0), 1.0f).OnComplete([&] { completed = true; });
    Step(10);
    // Replaces the scene about 0.17 s into a one second tween; the target goes with it, so the
    // callback must stay silent.
    engine().ResetToEmptyScene("Next");
    Step(120);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    auto& first = MakeObject("First");
    auto& second = MakeObject("Second");
    bool secondCompleted = false;
    // Both tweens last 0.1 s and fall due in the same frame, so the exception from one must not
    // keep the other from completing.
    Tween::Move(first, Vector3(1, 0, 0), 0.1f).OnComplete([] { throw platform::InvalidOperationException("boom"); });
    Tween::Move(second, Vector3(1, 0, 0), 0.1f).OnComplete([&] { secondCompleted = true; });
    platform::log::Capture capture;
    StepSeconds(0.2);
    EXPECT_TRUE(capture.Contains("Tween.OnComplete on 'First': InvalidOperationException: boom"));
    EXPECT_TRUE(secondCompleted);
}

TEST_F(TweenTest, KillAllStopsEveryTweenOfATarget) {
    auto& target = MakeObject();
    auto& other = MakeObject("Other");
    Tween::Move(target, Vector3(1, 0, 0), 1.0f);
    Tween::Scale(target, 2.0f, 1.0f);
    Tween::Move(other, Vector3(1, 0, 0), 1.0f);
    // Returns how many tweens it ended: the move and the scale of this target, while the one on
    // the other object keeps running.
    EXPECT_EQ(Tween::KillAll(target), 2);
    EXPECT_EQ(Tween::RunningCount(), 1);
}

TEST_F(TweenTest, RefusesADurationThatIsNotATime) {
    auto& target = MakeObject();
    EXPECT_THROW(Tween::Move(target, Vector3(1, 0, 0), -1.0f), platform::ArgumentOutOfRangeException);
    // NaN needs its own check, because each comparison such as less than zero is false for it and
    // a plain range test would let it through.
    EXPECT_THROW(Tween::Move(target, Vector3(1, 0, 0), std::nanf("")), platform::ArgumentOutOfRangeException);
    // Zero lands at the next step.
    Tween::Move(target, Vector3(1, 0, 0), 0.0f);
    Step(1);
    EXPECT_EQ(target.position(), Vector3(1, 0, 0));
}

}  // namespace
