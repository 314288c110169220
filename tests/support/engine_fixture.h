#pragma once
// A headless engine for tests: a simulated clock (every frame 1/60 s), a fresh temporary data folder, the
// content folder the test names (fixture files beside the test, or the game's own content), and every platform
// and game library registered, as in the game. A test fixture may change the setup (add a start-up hook, replace
// a system) by overriding ConfigureEngine.
//
//   class DoorTest : public gripling::test::EngineTest {};
//   TEST_F(DoorTest, Opens) {
//       StartEngine(FixturePath("door_fixture"));   // a content folder with scenes/, templates/, data/ ...
//       engine().LoadSceneNow("Door");
//       Step(30);
//   }
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/engine.h"

namespace gripling::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Called by StartEngine after the libraries have registered, before the engine is made.
    virtual void ConfigureEngine(platform::EngineOptions& /*options*/) {}

    // Starts the engine (once per test) on a content folder; empty means no content.
    platform::Engine& StartEngine(const std::filesystem::path& contentDirectory = {}, std::uint64_t seed = 1);
    // Starts the engine if needed and loads a scene from its content.
    platform::Scene& LoadScene(const std::string& name);
    platform::Engine& engine();
    bool HasEngine() const { return static_cast<bool>(m_Engine); }
    // Ends the engine early (to test what survives it, or to start another).
    void StopEngine();

    // Runs frames; StepSeconds runs as many 1/60 s frames as fit.
    void Step(int frames = 1);
    void StepSeconds(double seconds);

    const std::filesystem::path& DataDirectory() const { return m_DataDirectory; }

    // A path below the test's own folder (its fixtures).
    static std::filesystem::path FixturePath(const std::string& relative) {
#ifdef GRIPLING_TEST_DIR
        return std::filesystem::path(GRIPLING_TEST_DIR) / relative;
#else
        return relative;
#endif
    }
    // The game's shipped content folder.
    static std::filesystem::path GameContentPath() {
#ifdef GRIPLING_CONTENT_DIR
        return std::filesystem::path(GRIPLING_CONTENT_DIR);
#else
        return "content";
#endif
    }

private:
    std::unique_ptr<platform::Engine> m_Engine;
    std::filesystem::path m_DataDirectory;
};

// A temporary folder removed with the object.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

}  // namespace gripling::test
