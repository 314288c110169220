// The per-frame cost of level mechanisms, headless: the sandbox level with the creature hanging from a wall,
// bare, and with 50 mechanisms beside it: 20 moving platforms sliding to and fro for ever, 10 pressure buttons,
// 10 pulsing tutorial markers and 10 distance keepers pushed by the passing platforms.
//
//   BM_MechanismsFrame/0      a frame of the bare level
//   BM_MechanismsFrame/15     a frame with all 50 mechanisms: its time minus the bare level's is their cost
//   BM_MechanismsFrame/1, /2, /4, /8   only the platforms (1), the buttons (2), the markers (4), or the keepers
//                             with the 10 platforms that push them (8): where the cost goes
// Most of it is the engine's per-component work (every component of every object is visited in each frame
// phase), so a mechanism costs about as much as the components of its template.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_options.h"
#include "character/character_mover.h"
#include "character/character_root.h"
#include "level_objects/platforms/platform.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

using platform::Vector3;

// Which mechanisms a run adds (bits, combined).
constexpr int kPlatforms = 1, kButtons = 2, kMarkers = 4, kKeepers = 8;
constexpr int kAll = kPlatforms | kButtons | kMarkers | kKeepers;

class MechanismsLevel {
public:
    MechanismsLevel() {
        platform::log::SetEchoInfo(false);
        platform::EngineOptions options;
        options.contentDirectory = GRIPLING_CONTENT_DIR;
        options.dataDirectory = std::filesystem::temp_directory_path() / "gripling-bench-mechanisms";
        m_Engine = std::make_unique<platform::Engine>(gripling::bench::BenchOptions(std::move(options)));
        m_Engine->LoadSceneNow("Sandbox");
        m_Engine->RunFrames(120);  // dropped in: lands on the floor
        auto mover = m_Engine->FindObjectOfType<Main::Control::CharacterRoot>()->CharacterMover();
        mover->MoveTo(mover->Position() + Vector3(4, 3, 0));  // up to the right wall
        m_Engine->RunFrames(240);  // and hanging there
    }
    platform::Engine& engine() { return *m_Engine; }

    // The mechanisms of `kinds`, in a field right of the room (out of the creature's way, the same work), made
    // from the game's templates as a level file would place them; returns how many.
    int AddMechanisms(int kinds) {
        platform::Json objects = platform::Json::array();
        for (int i = 0; i < 20; ++i) {
            const bool pushes = i < 10 && (kinds & kKeepers);
            if (!(kinds & kPlatforms) && !pushes) continue;
            const float x = 14.0f + 6.0f * static_cast<float>(i % 5), y = -10.0f + 5.0f * static_cast<float>(i / 5);
            const std::string id = "platform" + std::to_string(i);
            objects.push_back({{"id", id}, {"template", "MovingPlatform"}, {"position", {x, y, 0}},
                               {"overrides", {{"#Platform", {{"_timeMove", 2.5}, {"_moveType", "YoyoEndlessly"}}},
                                              {"MovePoint", {{"position", {0, 3, 0}}}}}}});
            if (pushes)
                objects.push_back({{"name", "Keeper"}, {"position", {x + 2.5f, y + 3.0f, 0}},
                                   {"components",
                                    {{{"type", "Rigidbody"}, {"useGravity", false}, {"drag", 2}},
                                     {{"type", "SphereCollider"}, {"radius", 0.5}},
                                     {{"type", "DistanceConfigurator"}, {"force", 4}, {"minDistance", 3},
                                      {"rolatedObject", {{"id", id}}}}}}});
        }
        for (int i = 0; i < 10; ++i) {
            const float x = 14.0f + 3.0f * static_cast<float>(i);
            if (kinds & kButtons) objects.push_back({{"template", "PlatformButton"}, {"position", {x, -14.0f, 0}}});
            if (kinds & kMarkers) objects.push_back({{"template", "TutorialMarker"}, {"position", {x, 14.0f, 0}}});
        }
        m_Engine->BeginWakeBatch();
        platform::LoadSceneObjects(m_Engine->ActiveScene(), platform::Json{{"objects", objects}}, "mechanisms");
        m_Engine->EndWakeBatch();
        for (auto& moving : m_Engine->FindObjectsOfType<Main::Control::Platform>()) moving->Move();
        return static_cast<int>(objects.size());
    }

private:
    std::unique_ptr<platform::Engine> m_Engine;
};

void BM_MechanismsFrame(benchmark::State& state) {
    MechanismsLevel level;
    const int count = level.AddMechanisms(static_cast<int>(state.range(0)));
    level.engine().RunFrames(60);
    for (auto _ : state) level.engine().Frame();
    state.counters["mechanisms"] = count;
}
BENCHMARK(BM_MechanismsFrame)->Arg(0)->Arg(kAll)->Arg(kPlatforms)->Arg(kButtons)->Arg(kMarkers)->Arg(kKeepers)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
