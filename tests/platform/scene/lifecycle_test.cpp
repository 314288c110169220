// Lifecycle order through the real frame: wake/enable in execution order, Start before the first update,
// deferred destruction, deactivation, and copies that wake inside the copy call.
#include <gtest/gtest.h>

#include <functional>

#include "platform/content/instantiate.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

// Entries have the form "label:Callback" in the order they happened, shared by all recorders, so
// the order between components shows as well.
std::vector<std::string> g_Record;

class Recorder : public platform::Component {
public:
    // Makes label known to the type description. The copy test relies on it when it expects the
    // copied child to carry "y".
    static void Reflect(platform::TypeBuilder<Recorder>& type) { type.Field("label", &Recorder::label); }
    std::string label;
    void Awake() override { g_Record.push_back(label + ":Awake"); }
    void OnEnable() override { g_Record.push_back(label + ":OnEnable"); }
    void Start() override { g_Record.push_back(label + ":Start"); }
    void FixedUpdate() override { g_Record.push_back(label + ":FixedUpdate"); }
    void Update() override { g_Record.push_back(label + ":Update"); }
    void LateUpdate() override { g_Record.push_back(label + ":LateUpdate"); }
    void OnDisable() override { g_Record.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_Record.push_back(label + ":OnDestroy"); }
};
// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterTestTypes() {
    // Google Test builds a new fixture object for each test, so this runs again for the same type
    // and name whenever several tests share a process.
    platform::RegisterType<Recorder>("TestRecorder");
}

// The lower execution order puts it ahead of a plain Recorder in every phase, even when it was
// added later.
class EarlyRecorder : public Recorder {
public:
    int ExecutionOrder() const override { return -200; }
};

// Fails in each Update, to show what a throwing callback does to the other components and to the
// frame.
class Thrower : public platform::Component {
public:
    void Update() override { throw platform::InvalidOperationException("broken on purpose"); }
};

using Strings = std::vector<std::string>;

class LifecycleTest : public gripling::test::EngineTest {
protected:
    // The constructor runs before SetUp, so the type is registered before the fixture can set up
    // anything that needs it.
    LifecycleTest() { RegisterTestTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        g_Record.clear();
    }
    // The label is set only after AddComponent returns, so a callback running inside that call
    // would record an empty label. Tests that check Awake on a newly added component therefore
    // hold it back with a wake batch or an inactive parent.
    template <class T = Recorder>
    platform::Ref<T> Add(platform::GameObject& object, const std::string& label) {
        auto component = object.AddComponent<T>();
        component->label = label;
        return component;
    }
};

TEST_F(LifecycleTest, BatchWakesInExecutionOrderThenFrameRunsPhasesInOrder) {
    // The batch holds back waking until EndWakeBatch. Both components are labelled by then and can
    // be sorted, so "early" wakes first although it was added second. Each one gets Awake and
    // OnEnable before the next one's Awake.
    engine().BeginWakeBatch();
    auto& object = engine().CreateObject("A");
    Add(object, "late");
    Add<EarlyRecorder>(object, "early");
    engine().EndWakeBatch();
    EXPECT_EQ(g_Record, (Strings{"early:Awake", "early:OnEnable", "late:Awake", "late:OnEnable"}));
    g_Record.clear();
    Step(2);  // 2 frames of 1/60 s: one fixed step of 0.02 s falls into the second frame
    // After frame one 0.0167 s have gathered, less than 0.02 s, so there is no FixedUpdate. After
    // frame two it is 0.0333 s, enough for one step, which runs before that frame's Update. Start
    // appears in the first frame only.
    EXPECT_EQ(g_Record, (Strings{"early:Start", "late:Start", "early:Update", "late:Update", "early:LateUpdate",
                                 "late:LateUpdate", "early:FixedUpdate", "late:FixedUpdate", "early:Update",
                                 "late:Update", "early:LateUpdate", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    auto& object = engine().CreateObject("A");
    auto recorder = Add(object, "a");
    // A full frame first, so that Start is over and the record cleared below can hold nothing but
    // the destruction.
    Step();
    g_Record.clear();
    engine().Destroy(object);
    EXPECT_TRUE(recorder);  // still in memory until the frame ends
    // Between Destroy and the end of the frame the reference still reads as set, but the component
    // no longer counts as active.
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    Step();
    // The frame ran, yet there is no Update or LateUpdate in the record: a marked object is left
    // out of the phases and only gets its closing callbacks.
    EXPECT_EQ(g_Record, (Strings{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(recorder == nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnActivationAndDeactivationDisablesChildren) {
    auto& parent = engine().CreateObject("Parent");
    // Deactivated before the child exists, so the child is never active in the hierarchy and its
    // component has no reason to wake yet.
    parent.SetActive(false);
    auto& child = engine().CreateObject("Child", &parent.transform());
    Add(child, "child");
    EXPECT_TRUE(g_Record.empty());
    parent.SetActive(true);
    // Both callbacks run inside SetActive, without a frame in between.
    EXPECT_EQ(g_Record, (Strings{"child:Awake", "child:OnEnable"}));
    g_Record.clear();
    parent.SetActive(false);
    // Deactivating disables but does not destroy, so OnDisable is the only entry.
    EXPECT_EQ(g_Record, (Strings{"child:OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by the parent's. That is what lets it become active again
    // together with the parent.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, ActivityInTheHierarchyFollowsEveryAncestorAndEveryMoveAfterItWasRead) {
    auto& top = engine().CreateObject("Top");
    auto& middle = engine().CreateObject("Middle", &top.transform());
    auto& leaf = engine().CreateObject("Leaf", &middle.transform());
    auto& elsewhere = engine().CreateObject("Elsewhere");
    ASSERT_TRUE(leaf.activeInHierarchy());  // read once, so a remembered answer would be stale below
    struct Case {
        const char* name;
        std::function<void()> change;
        bool leafActive;
    };
    // The cases are steps of one sequence, each starting from the state the last one left, so they
    // cannot be reordered. "Moved back", for instance, needs the leaf to be under "Elsewhere", and
    // the last step shows that leaving an inactive parent is enough to be active again.
    const Case cases[] = {
        {"the top deactivated", [&] { top.SetActive(false); }, false},
        {"the top activated", [&] { top.SetActive(true); }, true},
        {"moved under an inactive object", [&] { elsewhere.SetActive(false); leaf.transform().SetParent(&elsewhere.transform()); }, false},
        {"moved back", [&] { leaf.transform().SetParent(&middle.transform()); }, true},
        {"the middle deactivated", [&] { middle.SetActive(false); }, false},
        {"taken out to the root", [&] { leaf.transform().SetParent(nullptr); }, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.change();
        EXPECT_EQ(leaf.activeInHierarchy(), test.leafActive);
    }
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabled) {
    engine().BeginWakeBatch();
    auto& object = engine().CreateObject("A");
    auto recorder = Add(object, "a");
    // Done inside the batch, before the component wakes. Otherwise OnEnable could already have
    // run.
    recorder->SetEnabled(false);
    engine().EndWakeBatch();
    EXPECT_EQ(g_Record, (Strings{"a:Awake"}));
    Step();
    // A frame adds nothing: neither Start nor Update reaches a disabled component.
    EXPECT_EQ(g_Record, (Strings{"a:Awake"}));
    recorder->SetEnabled(true);
    // Enabling calls OnEnable at once, without waiting for a frame.
    EXPECT_EQ(g_Record.back(), "a:OnEnable");
}

TEST_F(LifecycleTest, CopyOfALiveObjectWakesInsideTheCopyCallAndKeepsFields) {
    auto& original = engine().CreateObject("Original");
    original.transform().SetPosition({1, 2, 3});
    Add(original, "x");
    auto& child = engine().CreateObject("Child", &original.transform());
    Add(child, "y");
    // Removes the originals' own entries, so what follows comes from the copies alone.
    g_Record.clear();
    platform::GameObject& copy = platform::Instantiate(original);
    // No Step was made, so the copies woke within Instantiate, the parent's component ahead of the
    // child's. The labels are already in place in Awake, which means the fields were copied before
    // waking.
    EXPECT_EQ(g_Record, (Strings{"x:Awake", "x:OnEnable", "y:Awake", "y:OnEnable"}));
    EXPECT_EQ(copy.transform().position(), platform::Vector3(1, 2, 3));
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copy.transform().GetChild(0).gameObject().GetComponent<Recorder>()->label, "y");
    EXPECT_NE(&copy, &original);
}

TEST_F(LifecycleTest, AFailingCallbackIsLoggedWithItsComponentAndTheFrameGoesOn) {
    platform::log::Capture capture;
    auto& object = engine().CreateObject("Broken");
    object.AddComponent<Thrower>();
    // Sits on the same object as the thrower and was added after it, so its Update shows that one
    // failure does not end the phase for the rest.
    Add(object, "after");
    Step();
    // The message names the callback, the object, the exception type and its text, in that order.
    EXPECT_TRUE(capture.Contains("Update on 'Broken': InvalidOperationException: broken on purpose"));
    EXPECT_NE(std::find(g_Record.begin(), g_Record.end(), "after:Update"), g_Record.end());
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndDestroyedObjects) {
    auto& hidden = engine().CreateObject("Hidden");
    Add(hidden, "hidden");
    hidden.SetActive(false);
    // The hidden component still exists; it is passed over because its object is inactive.
    EXPECT_TRUE(engine().FindObjectOfType<Recorder>() == nullptr);
    auto& shown = engine().CreateObject("Shown");
    auto recorder = Add(shown, "shown");
    EXPECT_TRUE(engine().FindObjectOfType<Recorder>() == recorder);
    engine().Destroy(shown);
    // No frame has run since Destroy, so the search already leaves out objects that are only
    // marked.
    EXPECT_TRUE(engine().FindObjectOfType<Recorder>() == nullptr);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneChange) {
    auto& kept = engine().CreateObject("Kept");
    auto keptRecorder = Add(kept, "kept");
    engine().DontDestroyOnLoad(kept);
    auto& dropped = engine().CreateObject("Dropped");
    auto droppedRecorder = Add(dropped, "dropped");
    // No Step follows: the objects of the old scene are gone by the time this returns, except
    // those handed to DontDestroyOnLoad.
    engine().ResetToEmptyScene("Next");
    EXPECT_TRUE(keptRecorder);
    EXPECT_TRUE(droppedRecorder == nullptr);
    EXPECT_EQ(engine().ActiveScene().name(), "Next");
}

}  // namespace
