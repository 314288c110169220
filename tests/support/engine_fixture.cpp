/*
 * Runs one engine per test against a private data folder. StartEngine builds it from options,
 * stepping and scene loading go through it, and TearDown destroys it before deleting the folder.
 */
#include "tests/support/engine_fixture.h"

#include <cstdlib>
#include <random>

#include "app/game_libraries.h"
#include "platform/core/time.h"
#include "platform/runtime/engine_startup.h"

namespace gripling::test {
namespace fs = std::filesystem;

namespace {
fs::path MakeTemporaryDirectory() {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("gripling-test-" + std::to_string(device()));
        std::error_code error;
        // create_directory returns false for a name already taken, so the folder returned is
        // always newly made.
        if (fs::create_directory(candidate, error)) return candidate;
    }
    throw std::runtime_error("cannot make a temporary folder");
}
}  // namespace

TemporaryDirectory::TemporaryDirectory() : m_Path(MakeTemporaryDirectory()) {}
TemporaryDirectory::~TemporaryDirectory() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    fs::remove_all(m_Path, error);
}

void EngineTest::SetUp() { m_DataDirectory = MakeTemporaryDirectory(); }

void EngineTest::TearDown() {
    StopEngine();
    std::error_code error;
    fs::remove_all(m_DataDirectory, error);
}

platform::Engine& EngineTest::StartEngine(const fs::path& contentDirectory, std::uint64_t seed) {
    if (m_Engine) throw std::logic_error("the engine is already started in this test");
    platform::EngineOptions options;
    options.contentDirectory = contentDirectory;
    options.dataDirectory = m_DataDirectory;
    options.headless = true;
    options.seed = seed;
    platform::RegisterLibraries(options, gripling::GameLibraries());
    // Runs after the libraries register, so an override can change what they set, and before the
    // options are moved away.
    ConfigureEngine(options);
    m_Engine = std::make_unique<platform::Engine>(std::move(options));
    return *m_Engine;
}

platform::Scene& EngineTest::LoadScene(const std::string& name) {
    if (!m_Engine) throw std::logic_error("start the engine with a content folder first");
    return m_Engine->LoadSceneNow(name);
}

platform::Engine& EngineTest::engine() {
    // Starts without content and with seed 1, after which an explicit StartEngine throws.
    if (!m_Engine) StartEngine();
    return *m_Engine;
}

void EngineTest::StopEngine() { m_Engine.reset(); }

void EngineTest::Step(int frames) { engine().RunFrames(frames); }

void EngineTest::StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.2 s gives 72.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    Step(frames);
}

}  // namespace gripling::test
