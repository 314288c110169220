// Rendering a 100-object scene: gathering the frame on the CPU (every frame, also headless), and drawing it with
// OpenGL offscreen at the default portrait size and at full HD (Mesa's llvmpipe renders on the CPU where there is
// no GPU, so the drawing figures are the software renderer's here); and drawing scenes of the game's content at
// full HD. For the drawing, "CPU" is the time of every thread of the process (the software renderer's rasterising
// threads are the work); "callingThreadMs" is the calling thread's share per frame (vertex processing and
// binning there), which no other thread can take over; "submitMs" is the wall time until the frame is handed
// over and "finishMs" the wait after it for the rasterising threads to finish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "bench/bench_options.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/device/gl_api.h"
#include "platform/render/light.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/render_device.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_frame.h"
#include "platform/scene/engine.h"

namespace {

using namespace platform;

// A camera, a light, a sky and `count` lit primitives in a grid filling the view, sharing eight materials.
std::unique_ptr<Engine> MakeScene(int width, int height, int count) {
    EngineOptions options;
    options.headless = true;
    options.windowWidth = width;
    options.windowHeight = height;
    auto engine = std::make_unique<Engine>(gripling::bench::BenchOptions(std::move(options)));
    auto& camera = engine->CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -20});
    camera.AddComponent<Camera>();
    auto& sun = engine->CreateObject("Sun");
    sun.transform().SetEulerAngles({40, -30, 0});
    sun.AddComponent<Light>();
    auto sky = Material::Create("Sky");
    sky->SetShader(MaterialShader::SkyGradient);
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    std::vector<Ref<Material>> materials;
    for (int i = 0; i < 8; ++i)
        materials.push_back(Material::Create("M", {0.2f + 0.1f * static_cast<float>(i), 0.5f, 0.8f - 0.1f * static_cast<float>(i), 1}));
    const PrimitiveType meshes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder, PrimitiveType::Cone};
    for (int i = 0; i < count; ++i) {
        auto& object = engine->CreateObject("Object");
        object.transform().SetPosition({static_cast<float>(i % 10) * 1.2f - 5.4f, static_cast<float>(i / 10) * 2.0f - 9.0f, 0});
        object.transform().SetEulerAngles({15.0f * static_cast<float>(i), 30, 0});
        auto renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMesh(meshes[i % 5]);
        renderer->SetMaterial(materials[static_cast<std::size_t>(i % 8)]);
    }
    return engine;
}

void BM_GatherSceneFrame(benchmark::State& state) {
    auto engine = MakeScene(540, 960, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CollectSceneFrame(540, 960));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GatherSceneFrame)->Arg(100)->Arg(2000);

// Draws the loaded scenes offscreen for each iteration, with the calling thread's share of the time.
void DrawFrames(benchmark::State& state, int width, int height) {
    RenderDevice& device = RenderDevice::Get();
    try {
        device.EnsureGpu();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    OffscreenTarget target(width, height);
    auto threadMilliseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    const double callingThreadStart = threadMilliseconds();
    double submitting = 0, finishing = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const SceneFrame frame = CollectSceneFrame(width, height);
        device.Scene().Draw(frame);
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();  // the frame is done, not just queued
        submitting += std::chrono::duration<double, std::milli>(submitted - start).count();
        finishing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - submitted).count();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["submitMs"] = submitting / frames;
    state.counters["finishMs"] = finishing / frames;
    state.counters["callingThreadMs"] = (threadMilliseconds() - callingThreadStart) / frames;
}

void BM_RenderScene(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto engine = MakeScene(width, height, 100);
    engine->RunFrames(1);
    DrawFrames(state, width, height);
    state.counters["objects"] = 100;
}
// Timed by the clock on the wall: llvmpipe draws on its own threads, so this thread's CPU time is a fraction of
// a frame's cost, and counting iterations by it ran the benchmark several times longer than it needs.
BENCHMARK(BM_RenderScene)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The 3D pass of scenes from the game's content at full HD, after a second of play: the objects of a level
// (walls, the creature, its ropes, coins and boxes) and the showcase of every primitive.
void BM_RenderContentScene(benchmark::State& state, const char* scene) {
    platform::log::SetEchoInfo(false);
    EngineOptions options;
    options.headless = true;
    options.windowWidth = static_cast<int>(state.range(0));
    options.windowHeight = static_cast<int>(state.range(1));
    options.contentDirectory = GRIPLING_CONTENT_DIR;
    options.dataDirectory = std::filesystem::temp_directory_path() / "gripling-bench-render";
    Engine engine(gripling::bench::BenchOptions(std::move(options)));
    engine.LoadSceneNow(scene);
    engine.RunFrames(60);
    DrawFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK_CAPTURE(BM_RenderContentScene, LevelObjects, "LevelObjects")
    ->Args({1080, 1920})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderContentScene, Showcase, "Showcase")
    ->Args({1080, 1920})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// What the render and GUI systems add to a headless frame: the pointer sample, an empty GUI pass, no GPU.
void BM_HeadlessFrameWithoutObjects(benchmark::State& state) {
    EngineOptions options;
    options.headless = true;
    Engine engine(gripling::bench::BenchOptions(std::move(options)));
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_HeadlessFrameWithoutObjects);

}  // namespace
