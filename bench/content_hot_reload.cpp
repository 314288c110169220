// What hot reload costs a window: one poll of the shipped content folder with nothing changed (run a few times a
// second, after a frame), and the whole reload of an edited level: the check of the changed level template in
// its scratch place, the swap and the restart of the main scene, on a copy of the shipped content.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/bench_options.h"
#include "platform/content/content_watcher.h"
#include "platform/core/log.h"
#include "platform/runtime/content_hot_reload.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;

void BM_ContentWatcherPoll(benchmark::State& state) {
    platform::ContentWatcher watcher(GRIPLING_CONTENT_DIR);
    for (auto _ : state) benchmark::DoNotOptimize(watcher.Poll());
    state.counters["files"] = static_cast<double>(watcher.WatchedFileCount());
}
BENCHMARK(BM_ContentWatcherPoll)->Unit(benchmark::kMicrosecond);

void BM_HotReloadOfAnEditedLevel(benchmark::State& state) {
    platform::log::SetEchoInfo(false);
    const fs::path root = fs::temp_directory_path() / "gripling-bench-hot-reload";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(GRIPLING_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    const fs::path level = root / "content/templates/levels/Level01.json";
    std::stringstream original;
    original << std::ifstream(level).rdbuf();
    {
        platform::EngineOptions options;
        options.contentDirectory = root / "content";
        options.dataDirectory = root / "data";
        platform::Engine engine(gripling::bench::BenchOptions(std::move(options)));
        engine.LoadSceneNow("Loading");
        engine.RunFrames(60);
        platform::ContentHotReload reload(engine, {});
        int edit = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Two versions in turn (the name of the level differs), each save a second apart on the file's clock.
            std::string text = original.str();
            text.replace(text.find("\"Level01\""), 9, ++edit % 2 ? "\"Level1b\"" : "\"Level01\"");
            std::ofstream(level, std::ios::trunc) << text;
            fs::last_write_time(level, fs::file_time_type::clock::now() + std::chrono::seconds(edit));
            state.ResumeTiming();
            reload.Poll();
        }
        state.counters["restarts"] = reload.Restarts();
    }
    fs::remove_all(root);
}
BENCHMARK(BM_HotReloadOfAnEditedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
