// Cost of the tween step with 1,000 tweens running (every kind of property, endless back-and-forth loops).
#include <benchmark/benchmark.h>

#include "bench/bench_options.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

// Spreads the objects evenly over four kinds of tween by i % 4, 250 of each. Endless loops keep
// all 1,000 running however many iterations the benchmark picks, so the load per step doesn't fall
// off as tweens finish.
void StartThousandTweens(platform::Engine& engine) {
    for (int i = 0; i < 1000; ++i) {
        auto& transform = engine.CreateObject("Tweened " + std::to_string(i)).transform();
        const float offset = static_cast<float>(i);
        switch (i % 4) {
            case 0:
                // Targets differ per object: object 4 heads for (4, 1, 0), object 8 for (8, 1, 0).
                platform::Tween::Move(transform, platform::Vector3(offset, 1, 0), 2.0f)
                    .SetLoops(-1, platform::LoopType::Yoyo);
                break;
            case 1:
                platform::Tween::MoveLocal(transform, platform::Vector3(0, offset, 0), 1.5f)
                    .SetLoops(-1, platform::LoopType::Restart);
                break;
            case 2:
                platform::Tween::Scale(transform, 0.2f, 0.8f).SetLoops(-1, platform::LoopType::Yoyo);
                break;
            default:
                platform::Tween::RotateLocal(transform, platform::Vector3(90, 0, 0), 0.3f)
                    .SetLoops(-1, platform::LoopType::Yoyo);
                break;
        }
    }
}

// The tween step alone, as the frame calls it.
void BM_TweenStepThousand(benchmark::State& state) {
    platform::log::SetEchoInfo(false);
    platform::Engine engine(gripling::bench::BenchOptions());
    StartThousandTweens(engine);
    // One whole frame runs before the timing starts, so its cost stays out of the measured steps.
    engine.Frame();
    auto* system = &platform::TweenSystem::Current();
    // A fixed step of a sixtieth of a second: one 2 s pass takes 120 steps, one 0.3 s pass 18.
    for (auto _ : state) system->Advance(1.0 / 60.0);
    // One item is one tween advanced by one step.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenStepThousand);

// Whole headless frames of an engine whose only work is the 1,000 tweens.
void BM_FrameWithThousandTweens(benchmark::State& state) {
    platform::log::SetEchoInfo(false);
    platform::Engine engine(gripling::bench::BenchOptions());
    StartThousandTweens(engine);
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWithThousandTweens);

}  // namespace
