// Executors through the engine: each moment fires at its time and as often as it should, the timed routine
// follows its object, contacts count by phase and tag, one execution runs actions then the event and stops at a
// failing action, and a chain that loops back ends with an error instead of never.
#include <gtest/gtest.h>

#include <memory>

#include "framework/di/di_container.h"
#include "inspector_programming/executor.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/transform.h"
#include "tests/inspector_programming/execution_log.h"
#include "tests/support/engine_fixture.h"

namespace {

using InspectorProgramming::ColliderMoment;
using InspectorProgramming::ExecuteMoment;
using InspectorProgramming::Executor;
using gripling::test::Marks;
using gripling::test::MarksLabelled;

constexpr double kFrame = 1.0 / 60.0;

class ExecutorTest : public gripling::test::EngineTest {
protected:
    ExecutorTest() { gripling::test::RegisterExecutionTestTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        Marks().clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::DI::DIContainer::ResetSingleton<Engine::IMakeCompleted>();
    }

    void Load(const std::string& scene) {
        StartEngine(FixturePath("fixture"));
        LoadScene(scene);
    }
    platform::GameObject& Named(const std::string& name) {
        platform::GameObject* found = engine().ActiveScene().FindRoot(name);
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    Executor* ExecutorOn(const std::string& name) { return Named(name).GetComponent<Executor>().Get(); }
};

TEST_F(ExecutorTest, EachMomentFiresAtItsTimeAndAsOftenAsItShould) {
    Load("Moments");
    Step(600);  // ten seconds; the first frame is frame 1, at 1/60 s
    struct Case {
        const char* label;
        std::size_t count;
        std::int64_t firstFrame;
    };
    const Case cases[] = {
        {"enabled", 1, 0},        // when the scene loads, before the first frame
        {"started", 1, 1},
        {"update", 600, 1},       // every frame
        {"update once", 1, 1},    // removed after its first execution
        {"after", 1, 121},        // 2 s after the first frame: 120 frames later
        {"periodic", 19, 31},     // every 0.5 s (30 frames) after the first frame: frames 31, 61, ..., 571
        {"called", 0, 0},         // only when called
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto marks = MarksLabelled(c.label);
        ASSERT_EQ(marks.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(marks.front().frame, c.firstFrame);
        }
    }
    const double firstFrameTime = kFrame;
    const auto after = MarksLabelled("after");
    EXPECT_GE(after[0].time, firstFrameTime + 2.0);
    EXPECT_LT(after[0].time, firstFrameTime + 2.0 + kFrame);
    const auto periodic = MarksLabelled("periodic");
    for (std::size_t i = 1; i < periodic.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(periodic[i].time - periodic[i - 1].time, 0.5);
        EXPECT_LT(periodic[i].time - periodic[i - 1].time, 0.5 + kFrame);
    }
    // destroyOnFinished removes the component alone, and never a periodic one.
    EXPECT_EQ(ExecutorOn("OneFrame"), nullptr);
    EXPECT_EQ(ExecutorOn("AfterTwo"), nullptr);
    EXPECT_NE(ExecutorOn("Periodic"), nullptr);
    EXPECT_NE(ExecutorOn("Started"), nullptr);
}

TEST_F(ExecutorTest, AnEnableExecutorRunsEachTimeItIsEnabled) {
    Load("Moments");
    Step(2);
    Executor& executor = *ExecutorOn("Enabled");
    executor.SetEnabled(false);
    executor.SetEnabled(true);
    Named("Enabled").SetActive(false);
    Named("Enabled").SetActive(true);
    Step(2);
    EXPECT_EQ(MarksLabelled("enabled").size(), 3u);
}

TEST_F(ExecutorTest, TheTimedRoutineFollowsItsObjectNotItsComponent) {
    Load("Moments");
    StepSeconds(0.6);
    ASSERT_EQ(MarksLabelled("periodic").size(), 1u);
    ExecutorOn("Periodic")->SetEnabled(false);  // disabling the component alone does not stop it
    StepSeconds(1.0);
    EXPECT_EQ(MarksLabelled("periodic").size(), 3u);
    Named("Periodic").SetActive(false);  // deactivating the object does, for good
    StepSeconds(1.0);
    Named("Periodic").SetActive(true);
    ExecutorOn("Periodic")->SetEnabled(true);
    StepSeconds(2.0);
    EXPECT_EQ(MarksLabelled("periodic").size(), 3u);
}

TEST_F(ExecutorTest, TimersStandStillWhileTimeIsStopped) {
    Load("Moments");
    platform::Time::SetTimeScale(0);
    Step(300);
    EXPECT_TRUE(MarksLabelled("after").empty());
    EXPECT_TRUE(MarksLabelled("periodic").empty());
    EXPECT_EQ(MarksLabelled("update").size(), 300u);  // frames go on
    platform::Time::SetTimeScale(1);
    const std::int64_t resumed = platform::Time::FrameCount();
    Step(150);
    const auto after = MarksLabelled("after");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GE(after[0].frame, resumed + 120);  // the whole two seconds are still to wait
    EXPECT_LE(after[0].frame, resumed + 121);
}

TEST_F(ExecutorTest, AnExecutorOnADestroyedObjectStops) {
    Load("Moments");
    StepSeconds(1.2);
    ASSERT_EQ(MarksLabelled("periodic").size(), 2u);
    engine().Destroy(Named("Periodic"));
    engine().Destroy(Named("EveryFrame"));
    const std::int64_t destroyedIn = platform::Time::FrameCount();
    Step(180);
    EXPECT_EQ(MarksLabelled("periodic").size(), 2u);
    for (const auto& mark : MarksLabelled("update")) EXPECT_LE(mark.frame, destroyedIn);
}

TEST_F(ExecutorTest, BothRunsTheActionsInOrderSkippingMissingOnesThenTheEvent) {
    Load("Chains");
    Step(1);
    for (bool flushed : {false, true}) {
        SCOPED_TRACE(flushed ? "destroyed" : "being destroyed this frame");
        if (platform::Transform* doomed = Named("Actions").transform().Find("Doomed"))
            engine().Destroy(doomed->gameObject());
        if (flushed) Step(1);
        Marks().clear();
        ExecutorOn("Both")->Execute();
        EXPECT_EQ(gripling::test::MarkLabels(), (std::vector<std::string>{"A", "B", "event"}));
    }
    Marks().clear();
    ExecutorOn("OnlyActions")->Execute();  // Components: the actions alone
    EXPECT_EQ(gripling::test::MarkLabels(), (std::vector<std::string>{"A"}));
}

TEST_F(ExecutorTest, AFailingActionEndsTheExecutionAndTheExecutorStays) {
    Load("Chains");
    Step(1);
    // ActionCompleted with no command registered fails: B, the event and the removal do not happen.
    EXPECT_THROW(ExecutorOn("Failing")->Execute(), platform::NullReferenceException);
    Step(1);
    EXPECT_EQ(gripling::test::MarkLabels(), (std::vector<std::string>{"A"}));
    ASSERT_NE(ExecutorOn("Failing"), nullptr);

    auto commands = std::make_shared<gripling::test::CountingLevelCommands>();
    Engine::DI::DIContainer::RegisterAsSingle<Engine::IMakeCompleted>(platform::Ref<Engine::IMakeCompleted>(commands));
    Marks().clear();
    ExecutorOn("Failing")->Execute();
    EXPECT_EQ(gripling::test::MarkLabels(), (std::vector<std::string>{"A", "B", "event"}));
    EXPECT_EQ(commands->completed, 1);
    Step(1);
    EXPECT_EQ(ExecutorOn("Failing"), nullptr);  // executed once: removed at the end of that frame
}

TEST_F(ExecutorTest, AChainThatLoopsBackEndsWithAnErrorInsteadOfNever) {
    Load("Loop");
    Step(1);
    EXPECT_THROW(ExecutorOn("Ping")->Execute(), platform::InvalidOperationException);
    EXPECT_EQ(gripling::test::MarkLabels(), (std::vector<std::string>{"ping", "pong"}));
    Marks().clear();
    EXPECT_THROW(ExecutorOn("Ping")->Execute(), platform::InvalidOperationException);  // not stuck either
    EXPECT_EQ(gripling::test::MarkLabels(), (std::vector<std::string>{"ping", "pong"}));
}

// ---- Contacts ----

class ExecutorContactTest : public ExecutorTest {
protected:
    // A box at the origin carrying one executor per entry of `phases`, each marking its label; made inactive,
    // then woken, so that the fields are in place before the executors are enabled.
    struct Watch {
        ExecuteMoment moment;
        ColliderMoment phase;
        std::string colliderTag;
        std::string label;
    };
    platform::GameObject& MakeBox(const platform::Vector3& size, bool trigger, const std::vector<Watch>& watches) {
        platform::GameObject& box = engine().CreateObject("Box");
        box.SetActive(false);
        box.AddComponent<platform::BoxCollider>()->SetSize(size);
        box.GetComponent<platform::BoxCollider>()->SetIsTrigger(trigger);
        for (const Watch& watch : watches) {
            Executor& executor = *box.AddComponent<Executor>();
            executor.moment = watch.moment;
            executor.colliderMoment = watch.phase;
            executor.colliderTag = watch.colliderTag;
            executor.action.AddListener([label = watch.label] { gripling::test::Record(label); });
        }
        box.SetActive(true);
        return box;
    }
    // A ball without gravity at `position`, flying at `velocity`.
    platform::GameObject& MakeBall(const platform::Vector3& position, const platform::Vector3& velocity,
                                   const std::string& tag) {
        platform::GameObject& ball = engine().CreateObject("Ball");
        ball.SetTag(tag);
        ball.transform().SetPosition(position);
        ball.AddComponent<platform::SphereCollider>()->SetRadius(0.25f);
        auto body = ball.AddComponent<platform::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        return ball;
    }
};

TEST_F(ExecutorContactTest, ATaggedContactCountsOnlyForItsTagAndAnUntaggedOneAlways) {
    StartEngine();
    EXPECT_TRUE(Executor().CompareTags("Untagged"));
    EXPECT_TRUE(Executor().CompareTags(""));
    struct Case {
        const char* colliderTag;
        const char* ballTag;
        std::size_t fires;
    };
    const Case cases[] = {
        {"Player", "Player", 1}, {"Player", "Untagged", 1}, {"Player", "Enemy", 0},
        {"", "Player", 0},       {"", "Untagged", 1},       {"player", "Player", 0},  // exact, case and all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.colliderTag) + " / " + c.ballTag);
        engine().ResetToEmptyScene();
        Marks().clear();
        MakeBox({1, 1, 1}, false, {{ExecuteMoment::Collision, ColliderMoment::Enter, c.colliderTag, "hit"}});
        MakeBall({-3, 0, 0}, {6, 0, 0}, c.ballTag);
        StepSeconds(1.5);
        EXPECT_EQ(MarksLabelled("hit").size(), c.fires);
    }
}

TEST_F(ExecutorContactTest, TriggerPhasesFireOnEnterEveryStepOfTheOverlapAndExit) {
    StartEngine();
    engine().CreateObject("Steps").AddComponent<gripling::test::StepCounter>();
    MakeBox({2, 2, 2}, true,
            {{ExecuteMoment::Trigger, ColliderMoment::Enter, "", "enter"},
             {ExecuteMoment::Trigger, ColliderMoment::Stay, "", "stay"},
             {ExecuteMoment::Trigger, ColliderMoment::Exit, "", "exit"},
             {ExecuteMoment::Collision, ColliderMoment::Enter, "", "collision"}});  // an overlap is no collision
    MakeBall({-3, 0, 0}, {2, 0, 0}, "Untagged");  // through the trigger in about 1.25 s
    StepSeconds(4);
    const auto enter = MarksLabelled("enter"), stay = MarksLabelled("stay"), exit = MarksLabelled("exit");
    ASSERT_EQ(enter.size(), 1u);
    ASSERT_EQ(exit.size(), 1u);
    // Every step strictly between the one it entered in and the one it left in, each once.
    ASSERT_EQ(static_cast<std::int64_t>(stay.size()), exit[0].step - enter[0].step - 1);
    for (std::size_t i = 0; i < stay.size(); ++i) EXPECT_EQ(stay[i].step, enter[0].step + 1 + static_cast<std::int64_t>(i));
    EXPECT_GE(stay.size(), 60u);  // 2.5 units of overlap at 2 units/s, 50 steps a second
    EXPECT_TRUE(MarksLabelled("collision").empty());
}

}  // namespace
