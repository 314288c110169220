// The frame calls its systems by name in a fixed order around the components' callbacks, and a system that
// fails is logged while the frame, destruction and scene replacement go on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

std::vector<std::string> g_Calls;

struct RecordingWindow : platform::IWindowSystem {
    // The comma operator records the call first and then yields true as the result.
    bool PollEvents() override { return g_Calls.push_back("window.PollEvents"), true; }
    void Present() override { g_Calls.push_back("window.Present"); }
};
struct RecordingRecorder : platform::IPointerRecorder {
    void RecordSample() override { g_Calls.push_back("recorder.RecordSample"); }
};
struct RecordingUi : platform::IUiSystem {
    void LayoutCanvases() override { g_Calls.push_back("ui.LayoutCanvases"); }
    void HandlePointer() override { g_Calls.push_back("ui.HandlePointer"); }
    void RecordCanvases() override { g_Calls.push_back("ui.RecordCanvases"); }
};
struct RecordingPhysics : platform::IPhysicsSystem {
    void Step(float) override { g_Calls.push_back("physics.Step"); }
    void DeliverContacts() override { g_Calls.push_back("physics.DeliverContacts"); }
};
struct RecordingTweens : platform::ITweenSystem {
    void Advance(double) override { g_Calls.push_back("tweens.Advance"); }
};
struct RecordingRenderer : platform::ISceneRenderer {
    void BeginFrame() override { g_Calls.push_back("renderer.BeginFrame"); }
    void RenderScene() override { g_Calls.push_back("renderer.RenderScene"); }
};
struct RecordingGui : platform::IGuiSystem {
    void DrawOverlays() override { g_Calls.push_back("gui.DrawOverlays"); }
};
struct RecordingAudio : platform::IAudioSystem {
    void Mix() override { g_Calls.push_back("audio.Mix"); }
};
// Throws from every physics step. DeliverContacts keeps the interface's own default, so the
// failure comes from Step alone.
struct FailingPhysics : platform::IPhysicsSystem {
    void Step(float) override { throw platform::InvalidOperationException("the world is broken"); }
};

// Records its callbacks and destroys its own object in LateUpdate, so that OnDestroy falls into
// the same frame and its place in the order can be checked too.
class Callbacks : public platform::Component {
public:
    void Start() override { g_Calls.push_back("Start"); }
    void FixedUpdate() override { g_Calls.push_back("FixedUpdate"); }
    void Update() override { g_Calls.push_back("Update"); }
    void LateUpdate() override {
        g_Calls.push_back("LateUpdate");
        platform::Engine::Current().Destroy(gameObject());  // released at the frame's end
    }
    void OnDestroy() override { g_Calls.push_back("OnDestroy"); }
    // The wait comes before the entry, so the part that runs inside StartRoutine records nothing.
    // Each later resumption adds one "routine".
    platform::Routine Resume() {
        for (;;) {
            co_await platform::NextFrame{};
            g_Calls.push_back("routine");
        }
    }
};

class FrameSystemsTest : public gripling::test::EngineTest {
protected:
    // The list is emptied after the base set-up, so entries left by an earlier test cannot reach
    // this one.
    void SetUp() override {
        EngineTest::SetUp();
        g_Calls.clear();
    }
    // Chooses the systems from m_Recording, which a test has to change before it starts the
    // engine; a later change would not reach an engine already built. With the flag false, physics
    // is the one factory replaced and the other options stay as they came.
    void ConfigureEngine(platform::EngineOptions& options) override {
        if (!m_Recording) {
            options.setup.physics = [](platform::Engine&) { return std::make_unique<FailingPhysics>(); };
            return;
        }
        options.setup.window = [](platform::Engine&) { return std::make_unique<RecordingWindow>(); };
        options.setup.pointerRecorder = [](platform::Engine&) { return std::make_unique<RecordingRecorder>(); };
        options.setup.ui = [](platform::Engine&) { return std::make_unique<RecordingUi>(); };
        options.setup.physics = [](platform::Engine&) { return std::make_unique<RecordingPhysics>(); };
        options.setup.tweens = [](platform::Engine&) { return std::make_unique<RecordingTweens>(); };
        options.setup.renderer = [](platform::Engine&) { return std::make_unique<RecordingRenderer>(); };
        options.setup.gui = [](platform::Engine&) { return std::make_unique<RecordingGui>(); };
        options.setup.audio = [](platform::Engine&) { return std::make_unique<RecordingAudio>(); };
    }
    bool m_Recording = true;
};

TEST_F(FrameSystemsTest, OneFrameCallsEverySystemInTheDocumentedOrder) {
    StartEngine();
    // The step has to equal the frame length for the list below to hold. With a step of 0.02 s, a
    // first frame of about 0.0167 s would be too short, and FixedUpdate and both physics entries
    // would be missing.
    platform::Time::SetFixedDeltaTime(1.0f / 60.0f);  // exactly one fixed step in a 1/60 s frame
    auto callbacks = engine().CreateObject("Callbacks").AddComponent<Callbacks>();
    callbacks->StartRoutine(callbacks->Resume());
    // Drops whatever starting the engine and adding the component recorded, so the list holds the
    // calls of the one frame that follows.
    g_Calls.clear();
    Step();
    // The whole vector is compared, so a call that is missing, repeated or added fails the test
    // just as a wrong order does. Start is in the list because it waits for the first frame after
    // the component was added.
    const std::vector<std::string> expected = {
        "renderer.BeginFrame", "window.PollEvents", "recorder.RecordSample", "ui.LayoutCanvases",  // 1. input
        "Start",                                                                                   // 3.
        "FixedUpdate", "physics.Step", "physics.DeliverContacts",                                  // 4.
        "Update",                                                                                  // 5.
        "routine",                                                                                 // 6.
        "ui.HandlePointer", "tweens.Advance",                                                      // 7.
        "LateUpdate",                                                                              // 8.
        "renderer.RenderScene", "ui.RecordCanvases", "gui.DrawOverlays",                           // 9.
        "OnDestroy",                                                                               // 10.
        "audio.Mix", "window.Present"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(FrameSystemsTest, AFailingSystemIsLoggedAndDestructionAndSceneReplacementStillWork) {
    // Has to come before StartEngine, which builds the physics system from this choice.
    m_Recording = false;
    platform::log::Capture log;
    StartEngine();
    auto& doomed = engine().CreateObject("Doomed");
    // The plain reference doomed must not be used once the object is destroyed. The Ref can still
    // be asked, and reads as null from then on.
    platform::Ref<platform::GameObject> watched(&doomed);
    // One frame of 1/60 s does not fill a fixed step of 0.02 s, but three frames make 0.05 s, so
    // the failing Step is surely reached.
    Step(3);
    EXPECT_TRUE(log.Contains("physics.Step: InvalidOperationException: the world is broken")) << log.Texts().front();
    EXPECT_EQ(engine().Frame(), true);  // the frame goes on

    engine().Destroy(doomed);
    // Destroy only marks the object here; the end of this frame releases it, although physics may
    // throw again on the way.
    Step();
    EXPECT_TRUE(watched == nullptr);  // destruction is not deferred for ever
    engine().ResetToEmptyScene("Next");  // nor is replacing the scene refused
    EXPECT_EQ(engine().ActiveScene().name(), "Next");
    auto& immediate = engine().CreateObject("Immediate");
    platform::Ref<platform::GameObject> gone(&immediate);
    // No Step follows, so the null check below shows that the object went within this call.
    engine().DestroyImmediate(immediate);  // outside the frame: at once
    EXPECT_TRUE(gone == nullptr);
}

}  // namespace
