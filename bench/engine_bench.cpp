// The engine's own costs: one frame of a scene with 1,000 components, and loading a 500-object scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_options.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

// A component with next to no work of its own, so that the frame benchmark measures mostly the
// engine's calls to it. It overrides both Update and FixedUpdate to take part in both kinds of
// step.
class Ticker : public platform::Component {
public:
    // Reflecting the field lets a scene file set "step"; value is left out because it is only a
    // running result.
    static void Reflect(platform::TypeBuilder<Ticker>& type) { type.Field("step", &Ticker::step); }
    void Update() override { value += step; }
    void FixedUpdate() override { value -= step * 0.5f; }
    float step = 1;
    float value = 0;
};


// The scene is built once, before the timed loop: 100 objects with 10 components each make the
// 1000 counted as items per frame.
void BM_FrameWith1000Components(benchmark::State& state) {
    platform::Engine engine(gripling::bench::BenchOptions());
    for (int i = 0; i < 100; ++i) {
        auto& object = engine.CreateObject("Object " + std::to_string(i));
        for (int j = 0; j < 9; ++j) object.AddComponent<Ticker>();  // 9 tickers + 1 transform
    }
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Components);

// Writes a content folder under the temporary directory and returns its path; the caller removes
// it when done.
std::filesystem::path WriteSceneFolder(int objects) {
    const auto folder = std::filesystem::temp_directory_path() / "gripling-bench-content";
    std::filesystem::create_directories(folder / "scenes");
    // The game's start-up hook reads the ads settings after the first scene: give it the shipped ones.
    std::filesystem::create_directories(folder / "resources");
    // Overwriting matters when an interrupted run has left its folder behind: a plain copy would
    // fail on the existing file.
    std::filesystem::copy_file(std::filesystem::path(GRIPLING_CONTENT_DIR) / "resources" / "AppsSettings.json",
                               folder / "resources" / "AppsSettings.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream file(folder / "scenes" / "Big.json");
    file << "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
        // The comma goes before each object but the first, since JSON allows none after the last.
        if (i) file << ",";
        file << "{\"name\": \"Object " << i << "\", \"position\": [" << i << ", 0, 0], \"components\": "
             << "[{\"type\": \"BenchTicker\", \"step\": 2}], \"children\": [{\"name\": \"Child\"}]}";
    }
    file << "]}";
    // The stream is closed as the function returns, so the scene is written out before the engine
    // loads it.
    return folder;
}

void BM_Load500ObjectScene(benchmark::State& state) {
    // The type must be registered under the name the scene file uses before that scene is loaded.
    platform::RegisterType<Ticker>("BenchTicker");
    const auto folder = WriteSceneFolder(250);  // 250 roots with one child each
    platform::EngineOptions options;
    options.contentDirectory = folder;
    platform::Engine engine(gripling::bench::BenchOptions(std::move(options)));
    for (auto _ : state) engine.LoadSceneNow("Big");
    // Items are objects here, not components: 250 roots and 250 children per load.
    state.SetItemsProcessed(state.iterations() * 500);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

