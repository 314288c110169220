// Scene loading by name: synchronous loads land at the start of the next frame, background loads a frame
// later, and the start-up hook runs once after the first scene.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

int g_StartupRuns = 0;
bool g_SawFirstSceneObjects = false;

class SceneLoadingTest : public gripling::test::EngineTest {
protected:
    void ConfigureEngine(platform::EngineOptions& options) override {
        options.setup.startupHooks.push_back([] {
            ++g_StartupRuns;
            g_SawFirstSceneObjects = platform::Engine::Current().ActiveScene().FindRoot("Marker") != nullptr;
        });
    }
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixture"));
    }
};

TEST_F(SceneLoadingTest, SynchronousLoadReplacesTheSceneAtTheNextFrame) {
    auto& first = engine().CreateObject("Old");
    platform::Ref<platform::GameObject> old(&first);
    engine().LoadScene("Second");
    EXPECT_TRUE(old);  // nothing changes until the next frame begins
    Step();
    EXPECT_TRUE(old == nullptr);
    EXPECT_EQ(engine().ActiveScene().name(), "Second");
    EXPECT_NE(engine().ActiveScene().FindRoot("Marker"), nullptr);
}

TEST_F(SceneLoadingTest, BackgroundLoadDoesNotMakeTheCallerWait) {
    auto operation = engine().LoadSceneAsync("Second");
    EXPECT_FALSE(operation->isDone);
    Step();
    EXPECT_NE(engine().ActiveScene().name(), "Second");
    Step();
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(engine().ActiveScene().name(), "Second");
}

TEST_F(SceneLoadingTest, StartupHookRunsOnceAfterTheFirstScene) {
    g_StartupRuns = 0;
    LoadScene("Second");
    LoadScene("Second");
    EXPECT_EQ(g_StartupRuns, 1);
    EXPECT_TRUE(g_SawFirstSceneObjects);
}

}  // namespace
