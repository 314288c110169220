// A level of the game as a player meets it, headless: the main scene with the overlay, the level list and the
// first level placed and started, one whole frame (physics, the creature, level objects, UI) while the creature
// hangs, and the cost of a whole reload of the main scene (a retry or the next level).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_options.h"
#include "levels/game_scenes.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

std::unique_ptr<platform::Engine> StartGame() {
    platform::log::SetEchoInfo(false);
    platform::EngineOptions options;
    options.contentDirectory = GRIPLING_CONTENT_DIR;
    options.dataDirectory = std::filesystem::temp_directory_path() / "gripling-bench-game-level";
    std::filesystem::remove_all(options.dataDirectory);
    auto engine = std::make_unique<platform::Engine>(gripling::bench::BenchOptions(std::move(options)));
    engine->LoadSceneNow("Loading");
    engine->RunFrames(120);  // Main is up, the creature has landed
    return engine;
}

void BM_GameLevelFrame(benchmark::State& state) {
    auto engine = StartGame();
    for (auto _ : state) engine->Frame();
}
BENCHMARK(BM_GameLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_GameLevelReload(benchmark::State& state) {
    auto engine = StartGame();
    for (auto _ : state) {
        GameScenes::ReloadScene();
        engine->Frame();  // the new scene replaces the old one at the start of this frame
    }
}
BENCHMARK(BM_GameLevelReload)->Unit(benchmark::kMillisecond);

}  // namespace
