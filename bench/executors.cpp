// What executors cost a frame, headless, in an otherwise empty scene: N executors, half running an action every
// frame and half every 0.1 s of game time (a routine each), each with a do-nothing action. The difference between
// BM_ExecutorsFrame/200 and /0 is the executors' cost per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_options.h"
#include "inspector_programming/executor.h"
#include "inspector_programming/on_input_executor.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

using InspectorProgramming::ExecuteMoment;
using InspectorProgramming::ExecuteType;

void BM_ExecutorsFrame(benchmark::State& state) {
    platform::log::SetEchoInfo(false);
    platform::EngineOptions options;
    options.dataDirectory = std::filesystem::temp_directory_path() / "gripling-bench-executors";
    platform::Engine engine(gripling::bench::BenchOptions(std::move(options)));
    engine.ResetToEmptyScene("Executors");
    const int count = static_cast<int>(state.range(0));
    for (int index = 0; index < count; ++index) {
        platform::GameObject& object = engine.CreateObject("Executor");
        object.SetActive(false);
        auto action = object.AddComponent<InspectorProgramming::OnInputExecutor>();
        auto executor = object.AddComponent<InspectorProgramming::Executor>();
        executor->type = ExecuteType::Components;
        executor->moment = index % 2 ? ExecuteMoment::OnUpdate : ExecuteMoment::EveryTime;
        executor->timeValue = 0.1f;
        executor->components.push_back(action);
        object.SetActive(true);
    }
    engine.RunFrames(60);
    for (auto _ : state) engine.Frame();
    state.counters["executors"] = static_cast<double>(count);
}
BENCHMARK(BM_ExecutorsFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
