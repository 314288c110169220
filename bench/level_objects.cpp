// What level objects cost a frame, headless: the sandbox level with the creature hanging from a wall, bare and
// with 50 shipped level objects laid out in a grid beside the room (10 coins, 10 loot boxes, 10 crumbling walls,
// 10 spike rows, 8 crumbling boxes, a key and an exit door), none of them touched. The difference between
// BM_LevelObjectsFrame/50 and /0 is the objects' cost per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_options.h"
#include "character/character_mover.h"
#include "character/character_root.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

using platform::Vector3;

// The objects of the level, in the order they are laid out.
const char* const kObjects[] = {"Money", "LootBox", "CrumblingWall", "Spikes", "CrumblingBox"};

void BM_LevelObjectsFrame(benchmark::State& state) {
    platform::log::SetEchoInfo(false);
    platform::EngineOptions options;
    options.contentDirectory = GRIPLING_CONTENT_DIR;
    options.dataDirectory = std::filesystem::temp_directory_path() / "gripling-bench-level-objects";
    platform::Engine engine(gripling::bench::BenchOptions(std::move(options)));
    engine.LoadSceneNow("Sandbox");

    const int count = static_cast<int>(state.range(0));
    auto& assets = platform::AssetDatabase::Current();
    const platform::Quaternion none(1, 0, 0, 0);
    auto place = [&](const std::string& name, int index) {
        const Vector3 at(14.0f + 4.0f * static_cast<float>(index % 6), -12.0f + 3.5f * static_cast<float>(index / 6), 0);
        platform::Instantiate(*assets.LoadTemplate(name), at, none);
    };
    if (count > 0) {
        place("Key", 0);
        place("ExitDoor", 1);
        for (int index = 2; index < count; ++index) place(kObjects[(index - 2) % 5], index);
    }

    engine.RunFrames(120);  // dropped in: lands on the floor
    auto mover = engine.FindObjectOfType<Main::Control::CharacterRoot>()->CharacterMover();
    mover->MoveTo(mover->Position() + Vector3(4, 3, 0));  // up to the right wall, then hang there
    engine.RunFrames(240);
    for (auto _ : state) engine.Frame();
    state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_LevelObjectsFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
