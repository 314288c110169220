// The creature's costs in the sandbox, headless: a whole frame while it hangs from a wall, a frame while tap
// moves are under way, and one tap (its sweeps and the set-up of the move).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_options.h"
#include "character/character_mover.h"
#include "character/character_root.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

using platform::Vector3;

class Sandbox {
public:
    Sandbox() {
        platform::log::SetEchoInfo(false);
        platform::EngineOptions options;
        options.contentDirectory = GRIPLING_CONTENT_DIR;
        options.dataDirectory = std::filesystem::temp_directory_path() / "gripling-bench-character";
        m_Engine = std::make_unique<platform::Engine>(gripling::bench::BenchOptions(std::move(options)));
        m_Engine->LoadSceneNow("Sandbox");
        m_Engine->RunFrames(120);  // dropped in: lands on the floor
        m_Mover = m_Engine->FindObjectOfType<Main::Control::CharacterRoot>()->CharacterMover();
    }
    platform::Engine& engine() { return *m_Engine; }
    Main::Control::CharacterMover& mover() { return *m_Mover; }
    // A tap toward a point beside the body, then frames until the move is over.
    void TapAndSettle(const Vector3& offset, int extraFrames = 0) {
        mover().MoveTo(mover().Position() + offset);
        for (int frame = 0; frame < 240 && mover().IsTapMoveUnderWay(); ++frame) engine().Frame();
        engine().RunFrames(extraFrames);
    }

private:
    std::unique_ptr<platform::Engine> m_Engine;
    platform::Ref<Main::Control::CharacterMover> m_Mover;
};

void BM_SandboxFrameHanging(benchmark::State& state) {
    Sandbox sandbox;
    sandbox.TapAndSettle({4, 3, 0}, 180);  // up to the right wall, then hang there
    for (auto _ : state) sandbox.engine().Frame();
}
BENCHMARK(BM_SandboxFrameHanging)->Unit(benchmark::kMicrosecond);

void BM_SandboxFrameDuringTapMoves(benchmark::State& state) {
    Sandbox sandbox;
    sandbox.TapAndSettle({4, 3, 0}, 60);
    int frame = 0;
    bool right = false;
    for (auto _ : state) {
        // A new tap as soon as the last one is over: every frame measured belongs to a move.
        if (!sandbox.mover().IsTapMoveUnderWay()) {
            sandbox.mover().MoveTo(sandbox.mover().Position() + Vector3(right ? 4.0f : -4.0f, 2.0f, 0.0f));
            right = !right;
        }
        sandbox.engine().Frame();
        ++frame;
    }
}
BENCHMARK(BM_SandboxFrameDuringTapMoves)->Unit(benchmark::kMicrosecond);

// Only the tap is timed (about 10 us); the move it starts is played out untimed (about 35 frames, 1.5 ms)
// so that every tap leaves from a creature at rest. Left to itself the library would repeat this until the
// timed taps add up to its minimum time, some 40 000 taps and minutes of untimed frames: the count is fixed.
constexpr int kMeasuredTaps = 300;

void BM_OneTap(benchmark::State& state) {
    Sandbox sandbox;
    bool right = false;
    int moving = 0;
    for (auto _ : state) {
        state.PauseTiming();
        moving += sandbox.mover().IsTapMoveUnderWay();  // the previous tap started a move
        for (int frame = 0; frame < 240 && sandbox.mover().IsTapMoveUnderWay(); ++frame) sandbox.engine().Frame();
        const Vector3 point = sandbox.mover().Position() + Vector3(right ? 4.0f : -4.0f, 2.0f, 0.0f);
        right = !right;
        state.ResumeTiming();
        sandbox.mover().MoveTo(point);
    }
    moving += sandbox.mover().IsTapMoveUnderWay();
    state.counters["taps_moving"] = static_cast<double>(moving) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneTap)->Iterations(kMeasuredTaps)->Unit(benchmark::kMicrosecond);

}  // namespace
