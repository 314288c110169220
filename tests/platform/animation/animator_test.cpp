/*
 * Drives the animator of the "head" fixture frame by frame and checks its states, its pose and its
 * callbacks. A behaviour registered for the tests turns each enter and exit on the object "Head"
 * into a line in one static list, which the tests take and compare, so order and layer are checked
 * together. The behaviour type has to be registered before an engine loads content that names it,
 * which both fixtures do in their constructors. The last test instead writes faulty controllers to
 * a temporary folder and checks the text of the load error.
 */
#include "platform/animation/animator.h"

#include <fstream>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "platform/content/asset_database.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Animator;
using platform::AnimatorStateInfo;

// Writes what it is told as "label enter State" lines (the object's name first when asked).
class RecordingBehaviour : public platform::StateMachineBehaviour {
public:
    static void Reflect(platform::TypeBuilder<RecordingBehaviour>& type) {
        // Content sets the label; the head fixture uses "base" and "eyes" to tell the layers'
        // behaviours apart.
        type.Field("label", &RecordingBehaviour::label);
    }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override {
        // Recorded before the callback runs, so the line is there even when the callback throws or
        // starts another state.
        Record(animator, "enter", state, layer);
        if (onEnter) onEnter(animator, state);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override {
        Record(animator, "exit", state, layer);
    }

    std::string label;
    // Static, because every animator makes its own behaviour instances while the tests want a
    // single list in order of events.
    static inline std::vector<std::string> lines;
    static inline std::function<void(Animator&, const AnimatorStateInfo&)> onEnter;

private:
    void Record(Animator& animator, const char* what, const AnimatorStateInfo& state, int layer) {
        // State info carries only hashes, so the names are found through a table built once, on
        // first use. A state missing from this table is written as "?"; add its name here when the
        // fixture gains a state.
        static const std::map<int, std::string> names = [] {
            std::map<int, std::string> byHash;
            for (const char* name : {"Idle", "Bite", "Die", "Open", "Blink"}) byHash[Animator::StringToHash(name)] = name;
            return byHash;
        }();
        if (animator.gameObject().Name() != "Head") return;  // the second head only shows instances are separate
        const auto name = names.find(state.shortNameHash);
        lines.push_back(label + " " + what + " " + (name == names.end() ? "?" : name->second) + " (layer " +
                        std::to_string(layer) + ")");
    }
};
// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterTestTypes() {
    platform::RegisterType<RecordingBehaviour>("RecordingBehaviour");
}

class AnimatorTest : public gripling::test::EngineTest {
protected:
    AnimatorTest() { RegisterTestTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        RecordingBehaviour::lines.clear();
        // Cleared before the scene loads, since loading already enters the default states and
        // would call it.
        RecordingBehaviour::onEnter = nullptr;
        StartEngine(FixturePath("fixtures/head"));
        LoadScene("Head");
        head = engine().ActiveScene().FindRoot("Head");
        animator = head->GetComponent<Animator>();
        jaw = head->transform().Find("Jaw");
        ASSERT_TRUE(animator);
    }
    void TearDown() override {
        // The callback is static and would otherwise carry over into whatever test runs next.
        RecordingBehaviour::onEnter = nullptr;
        EngineTest::TearDown();
    }
    // Hands over the lines and leaves the list empty, so each call returns just what was recorded
    // since the one before.
    std::vector<std::string> TakeLines() { return std::exchange(RecordingBehaviour::lines, {}); }
    int CurrentState(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).shortNameHash; }
    static int Hash(const char* name) { return Animator::StringToHash(name); }

    platform::GameObject* head = nullptr;
    platform::Ref<Animator> animator;
    platform::Transform* jaw = nullptr;
};

TEST_F(AnimatorTest, EnabledAnimatorEntersTheDefaultStateOfEveryLayer) {
    // No frame has been stepped yet: loading the scene is enough to enter the default states, in
    // layer order.
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base enter Idle (layer 0)", "eyes enter Open (layer 1)"}));
    EXPECT_EQ(CurrentState(0), Hash("Idle"));
    EXPECT_EQ(CurrentState(1), Hash("Open"));
    // The full path hash covers "layer name.state name", the short one the state name alone.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.Idle"));
    EXPECT_EQ(animator->GetLayerIndex("Eyes"), 1);
}

TEST_F(AnimatorTest, TriggerStartsTheTransitionAndExitTimeBringsItBack) {
    // Animation runs on scaled time, so at half speed everything takes twice the frames: 60, 30
    // and 12 at scale 1 become 120, 60 and 24 at scale 0.5.
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        platform::Time::SetTimeScale(timeScale);
        const int framesPerSecond = static_cast<int>(60.0f / timeScale + 0.5f);  // frames to one scaled second
        const int biteFrames = framesPerSecond / 2;   // the clip is 0.5 s
        const int blendFrames = framesPerSecond / 5;  // the way back blends for 0.2 s
        // Starts each round from the beginning of Idle; the lines this causes are thrown away.
        animator->Play("Idle");
        TakeLines();

        animator->SetTrigger("Bite");
        EXPECT_TRUE(animator->IsTriggerSet(Hash("Bite")));
        Step(1);
        // This transition has no blend, so both callbacks come in the same frame, the new state's
        // enter before the old state's exit.
        EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base enter Bite (layer 0)", "base exit Idle (layer 0)"}));
        EXPECT_FALSE(animator->IsTriggerSet(Hash("Bite")));  // used up by the transition
        EXPECT_EQ(CurrentState(), Hash("Bite"));

        Step(biteFrames / 2);
        EXPECT_NEAR(jaw->localPosition().y, -0.5f, 1e-3f);  // halfway through the clip
        // At scale 1 this is 15 + 14 = 29 frames of a 30-frame clip; the single step after it
        // reaches the exit time.
        Step(biteFrames / 2 - 1);
        EXPECT_TRUE(TakeLines().empty());  // exit time 1 not reached yet
        Step(1);
        // The blend begins by entering Idle. Bite stays the current state and gets its exit only
        // when the blend is over.
        EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base enter Idle (layer 0)"}));
        EXPECT_TRUE(animator->IsInTransition(0));
        EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, Hash("Idle"));

        Step(blendFrames / 2);
        // The bite ends at -1 and idle holds 0, so after 6 of 12 blend frames the jaw is at -0.5
        // again.
        EXPECT_NEAR(jaw->localPosition().y, -0.5f, 1e-2f);  // halfway between the end of the bite and idle
        // 12 - 6 - 1 = 5 frames, which leaves the last blend frame for the step below.
        Step(blendFrames - blendFrames / 2 - 1);
        EXPECT_TRUE(TakeLines().empty());
        Step(1);
        EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base exit Bite (layer 0)"}));
        EXPECT_FALSE(animator->IsInTransition(0));
        EXPECT_EQ(CurrentState(), Hash("Idle"));
        // Compared exactly: after the blend nothing of the bite may remain in the pose.
        EXPECT_EQ(jaw->localPosition(), platform::Vector3(0.0f));
    }
}

TEST_F(AnimatorTest, PlayStartsTheStateAtOnceOnTheLayerThatHasIt) {
    TakeLines();
    animator->Play("Blink");
    // Play reports at once, without a step, and exits the old state before entering the new one,
    // the reverse of a transition. With no layer given, it finds the layer that has the state.
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"eyes exit Open (layer 1)", "eyes enter Blink (layer 1)"}));
    EXPECT_EQ(CurrentState(0), Hash("Idle"));
    EXPECT_EQ(CurrentState(1), Hash("Blink"));

    // A state can be named by the hash of its full path or of its short name.
    animator->Play(Hash("Base Layer.Die"));
    animator->Play(Hash("Idle"));
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base exit Idle (layer 0)", "base enter Die (layer 0)",
                                                      "base exit Die (layer 0)", "base enter Idle (layer 0)"}));

    platform::log::Capture capture;
    // A layer given explicitly limits the search to it, even though layer 0 has an Idle. A state
    // that is not found is logged and nothing changes.
    animator->Play("Idle", 1);  // not on that layer
    animator->Play("Dance");
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_TRUE(capture.Contains("has no state \"Idle\" to play"));
    EXPECT_TRUE(capture.Contains("has no state \"Dance\" to play"));
}

TEST_F(AnimatorTest, AnyStateTransitionInterruptsAndUntouchedValuesReturnToRest) {
    animator->SetTrigger(Hash("Bite"));
    // Ten frames into the 30-frame bite, so Die has to interrupt a clip that is still playing.
    Step(10);
    TakeLines();
    animator->SetTrigger(Hash("Die"));
    Step(1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base enter Die (layer 0)", "base exit Bite (layer 0)"}));
    // The rest position differs from the 0 that Idle holds and from where the bite has moved the
    // jaw, so a leftover value would show.
    EXPECT_EQ(jaw->localPosition(), platform::Vector3(0, 0.5f, 0));  // Die leaves the position to the rest pose
    Step(30);
    EXPECT_NEAR(jaw->localEulerAngles().x, 45.0f, 1e-2f);

    animator->SetTrigger("Die");  // no transition into the state already playing
    Step(5);
    EXPECT_TRUE(TakeLines().empty());
    // No transition took the trigger, so it stays set.
    EXPECT_TRUE(animator->IsTriggerSet(Hash("Die")));
}

TEST_F(AnimatorTest, BoolConditionsAndMisusedParameters) {
    TakeLines();
    animator->SetBool("Sleepy", true);
    Step(1);
    // A bool is not used up by a transition; it has to be set back to bring the eyes to Open
    // again.
    animator->SetBool("Sleepy", false);
    Step(1);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"eyes enter Blink (layer 1)", "eyes exit Open (layer 1)",
                                                      "eyes enter Open (layer 1)", "eyes exit Blink (layer 1)"}));
    platform::log::Capture capture;
    // Setting a parameter of the wrong kind or an unknown one is logged with its name and does not
    // throw.
    animator->SetTrigger("Sleepy");
    animator->SetTrigger("Jump");
    EXPECT_TRUE(capture.Contains("the parameter \"Sleepy\" is not a trigger"));
    EXPECT_TRUE(capture.Contains("has no parameter \"Jump\""));
}

TEST_F(AnimatorTest, EveryAnimatorHasItsOwnBehaviourInstances) {
    auto second = engine().ActiveScene().FindRoot("Second Head")->GetComponent<Animator>();
    auto mine = animator->GetBehaviour<RecordingBehaviour>();
    auto theirs = second->GetBehaviour<RecordingBehaviour>();
    ASSERT_TRUE(mine);
    ASSERT_TRUE(theirs);
    EXPECT_NE(mine.Get(), theirs.Get());
    // The eyes layer has a behaviour of this type too; the label shows that the base layer's is
    // the one returned.
    EXPECT_EQ(mine->label, "base");
}

TEST_F(AnimatorTest, WhatABehaviourCausesIsReportedAfterIt) {
    TakeLines();
    // Play is called in the middle of the Idle to Bite change, while Idle has not had its exit
    // yet.
    RecordingBehaviour::onEnter = [](Animator& playing, const AnimatorStateInfo& state) {
        if (state.IsName("Bite")) playing.Play("Die");
    };
    animator->SetTrigger("Bite");
    Step(1);
    // Idle's exit still comes before anything Play caused, so listeners see each change complete
    // before the next begins. All of it happens within the one frame.
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base enter Bite (layer 0)", "base exit Idle (layer 0)",
                                                      "base exit Bite (layer 0)", "base enter Die (layer 0)"}));
    EXPECT_EQ(CurrentState(), Hash("Die"));
}

TEST_F(AnimatorTest, AFailingBehaviourIsLoggedAndTheAnimatorGoesOn) {
    RecordingBehaviour::onEnter = [](Animator&, const AnimatorStateInfo& state) {
        if (state.IsName("Bite")) throw platform::NullReferenceException("no reader");
    };
    platform::log::Capture capture;
    animator->SetTrigger("Bite");
    Step(1);
    EXPECT_TRUE(
        capture.Contains("RecordingBehaviour.OnStateEnter on 'Head' (state 'Bite'): NullReferenceException: no reader"));
    // The exception is caught around the callback, so the change of state it was reporting still
    // stands.
    EXPECT_EQ(CurrentState(), Hash("Bite"));
}

TEST_F(AnimatorTest, DisabledAnimatorStartsWherePlayAskedWhenEnabledAgain) {
    // No step follows, so the trigger is still waiting when the animator is disabled.
    animator->SetTrigger("Bite");
    animator->SetEnabled(false);
    TakeLines();
    // Nothing is reported while disabled; the request is kept and replaces the default state on
    // enabling.
    animator->Play("Die");
    EXPECT_TRUE(TakeLines().empty());
    animator->SetEnabled(true);
    // Only the base layer was asked for another state, so the eyes start in their default one.
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"base enter Die (layer 0)", "eyes enter Open (layer 1)"}));
    EXPECT_FALSE(animator->IsTriggerSet(Hash("Bite")));  // parameters were cleared on disable
}

TEST(AnimatorHash, IsStableAndTellsNamesApart) {
    // The second name is put together at run time, so the hash must depend on the characters and
    // not on where they are stored.
    EXPECT_EQ(Animator::StringToHash("Bite"), Animator::StringToHash(std::string("Bi") + "te"));
    EXPECT_NE(Animator::StringToHash("Bite"), Animator::StringToHash("bite"));
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

// Starts no engine in its setup, because the test needs a new one for every broken file.
class BrokenControllerTest : public gripling::test::EngineTest {
protected:
    BrokenControllerTest() { RegisterTestTypes(); }
};

TEST_F(BrokenControllerTest, FailsToLoadNamingTheFileThePathAndTheFix) {
    struct Case {
        const char* what;
        // The JSON value of "layers", placed into a controller whose one parameter is "Bite".
        const char* layers;
        // A part the error text must contain: file, path with indexes from zero, and reason. For
        // keys at times 1 and 0.5, the path ends in keys[1], the first key out of order.
        const char* message;
    };
    const Case cases[] = {
        {"misspelled state",
         R"([{"states": [{"name": "Idle", "transitions": [{"to": "Bitee", "conditions": [{"parameter": "Bite"}]}]},
                         {"name": "Bite"}]}])",
         "data/Broken.json: layers[0].states[0].transitions[0].to: there is no state \"Bitee\" in this layer; did you "
         "mean \"Bite\"?"},
        {"misspelled parameter",
         R"([{"states": [{"name": "Idle"}], "anyStateTransitions": [{"to": "Idle", "conditions": [{"parameter": "Bit"}]}]}])",
         "data/Broken.json: layers[0].anyStateTransitions[0].conditions[0].parameter: there is no parameter \"Bit\"; "
         "did you mean \"Bite\"?"},
        {"transition that could never wait",
         R"([{"states": [{"name": "Idle", "transitions": [{"to": "Idle"}]}]}])",
         "data/Broken.json: layers[0].states[0].transitions[0]: a transition needs an exit time"},
        {"unknown behaviour",
         R"([{"states": [{"name": "Idle", "behaviours": [{"type": "RecordingBehavior"}]}]}])",
         "data/Broken.json: layers[0].states[0].behaviours[0].type: \"RecordingBehavior\" is not a state behaviour "
         "type; did you mean \"RecordingBehaviour\"?"},
        {"keys out of order",
         R"([{"states": [{"name": "Idle", "motion": {"curves": [{"path": "", "property": "localScale",
             "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]}}]}])",
         "data/Broken.json: layers[0].states[0].motion.curves[0].keys[1]: expected key times of zero or more, in "
         "increasing order"},
        {"default state missing", R"([{"defaultState": "Idel", "states": [{"name": "Idle"}]}])",
         "data/Broken.json: layers[0].defaultState: there is no state \"Idel\" in this layer; did you mean \"Idle\"?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gripling::test::TemporaryDirectory content;
        std::filesystem::create_directories(content.Path() / "data");
        // The temporary stream closes at the end of this statement, so the file is completely
        // written before the engine starts.
        std::ofstream(content.Path() / "data" / "Broken.json")
            << R"({"type": "AnimatorController", "parameters": [{"name": "Bite"}], "layers": )" << c.layers << "}";
        StartEngine(content.Path());
        try {
            platform::AssetDatabase::Current().LoadAsset("Broken");
            // Reached only if loading did not throw; the test then goes on with the next case.
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // Stopped before the temporary folder goes out of scope, and so that the next case can
        // start an engine on its own content.
        StopEngine();
    }
}

}  // namespace
