// The UI's per-frame costs: a canvas of 50 elements (layout, pointer handling and drawing in a whole frame,
// and the layout pass alone) and the UI ray caster over it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "platform/core/log.h"
#include "platform/input/scripted_pointer.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Returns the new component by reference so that callers can set the rect up, or reach its object
// to add more to it.
platform::RectTransform& AddRect(platform::Engine& engine, GameObject& parent, const std::string& name) {
    GameObject& object = engine.CreateObject(name, &parent.transform());
    return *object.AddComponent<platform::RectTransform>();
}

// A menu of 50 elements: a panel holding a column of 7 rows, each of 3 buttons with a label
// (1 + 7 + 21 + 21). Returns the canvas.
platform::Canvas& BuildMenu(platform::Engine& engine) {
    GameObject& root = engine.CreateObject("Canvas");
    auto canvas = root.AddComponent<platform::Canvas>();
    root.AddComponent<platform::GraphicRaycaster>();

    platform::RectTransform& panel = AddRect(engine, root, "Panel");
    panel.StretchToParent();
    // On a stretched rect the size is relative to the parent's: 80 units narrower and 160 shorter.
    panel.sizeDelta = {-80, -160};
    panel.gameObject().AddComponent<platform::Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
    auto column = panel.gameObject().AddComponent<platform::VerticalLayoutGroup>();
    column->padding = {20, 20, 20, 20};
    column->spacing = 16;
    // Rows and buttons are given no size of their own here; the column sizes the rows, and each
    // row's group sizes its buttons.
    column->childControlWidth = column->childControlHeight = true;

    for (int r = 0; r < 7; ++r) {
        platform::RectTransform& row = AddRect(engine, panel.gameObject(), "Row " + std::to_string(r));
        row.gameObject().AddComponent<platform::Image>()->color = {0.2f, 0.2f, 0.3f, 1};
        auto group = row.gameObject().AddComponent<platform::HorizontalLayoutGroup>();
        group->spacing = 12;
        group->padding = {8, 8, 8, 8};
        group->childControlWidth = group->childControlHeight = true;
        for (int b = 0; b < 3; ++b) {
            platform::RectTransform& cell = AddRect(engine, row.gameObject(), "Button " + std::to_string(b));
            cell.gameObject().AddComponent<platform::Image>();
            // The empty listener gives a click something to call without adding work of its own.
            cell.gameObject().AddComponent<platform::Button>()->onClick.AddListener([] {});
            platform::RectTransform& label = AddRect(engine, cell.gameObject(), "Label");
            label.StretchToParent();
            auto text = label.gameObject().AddComponent<platform::Text>();
            // Numbers run on across the rows from 1 to 21: row 2, button 1 gives 2 * 3 + 1 + 1 =
            // 8.
            text->SetText("Level " + std::to_string(r * 3 + b + 1));
            text->alignment = platform::TextAnchor::MiddleCenter;
        }
    }
    // The canvas belongs to the engine's scene, so the reference must not be used after the engine
    // is gone.
    return *canvas;
}

// A whole headless frame with the menu up and a finger dragging across it.
void BM_UiCanvas50Frame(benchmark::State& state) {
    platform::log::SetEchoInfo(false);
    platform::Engine engine(gripling::bench::BenchOptions());
    BuildMenu(engine);
    auto& pointer = platform::UseScriptedPointer();
    pointer.Press({270, 480});
    // Takes the press in before the timing, so the timed frames have the finger already down and
    // measure the drag.
    engine.Frame();
    float x = 0;
    for (auto _ : state) {
        // Sweeps sideways in steps of 3 at a fixed height: 3, 6 and so on to 501, which is past
        // 500, so the next x is 10 and the sweep starts again from there.
        x = x > 500 ? 10 : x + 3;
        pointer.MoveTo({x, 480});
        engine.Frame();
    }
    // Counts the 50 elements below the canvas; the canvas object itself is left out.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_UiCanvas50Frame);

void BM_UiCanvas50Layout(benchmark::State& state) {
    platform::Engine engine(gripling::bench::BenchOptions());
    platform::Canvas& canvas = BuildMenu(engine);
    // No frame runs here, so pointer handling and drawing stay out of the figure. The menu is the
    // same for each call.
    for (auto _ : state) platform::LayoutRebuilder::LayoutCanvas(canvas);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_UiCanvas50Layout);

// One canvas's ray caster at points spread over the screen (some over buttons, some over the panel only).
void BM_UiRaycaster50(benchmark::State& state) {
    platform::Engine engine(gripling::bench::BenchOptions());
    platform::Canvas& canvas = BuildMenu(engine);
    // No frame runs in this benchmark, so the rects are laid out by hand before points are tested
    // against them.
    platform::LayoutRebuilder::LayoutCanvas(canvas);
    // BuildMenu puts the ray caster on the canvas's own object, which is why it can be
    // dereferenced directly.
    const platform::GraphicRaycaster& raycaster = *canvas.GetComponent<platform::GraphicRaycaster>();
    std::vector<platform::UiRaycastResult> results;
    std::size_t found = 0;
    int i = 0;
    for (auto _ : state) {
        // 37 shares no factor with 540, nor 91 with 960, so x and y each pass through all their
        // whole values before repeating. The first points are (0, 0), (37, 91) and (74, 182); the
        // pairs repeat after 8,640.
        const Vector2 point(static_cast<float>((i * 37) % 540), static_cast<float>((i * 91) % 960));
        ++i;
        // Clearing keeps the vector's capacity, so later iterations can reuse its memory instead
        // of timing the allocator.
        results.clear();
        raycaster.Raycast(point, results);
        found += results.size();
        benchmark::DoNotOptimize(results.data());
    }
    // Dividing by the iterations makes this the mean number of hits per point: 300 hits over 100
    // points show as 3.
    state.counters["hits"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiRaycaster50);

// What a press costs the UI: the front-most button across every canvas.
void BM_UiButtonUnder(benchmark::State& state) {
    platform::Engine engine(gripling::bench::BenchOptions());
    platform::Canvas& canvas = BuildMenu(engine);
    platform::LayoutRebuilder::LayoutCanvas(canvas);
    const platform::UiSystem& ui = platform::UiSystem::Current();
    int i = 0;
    for (auto _ : state) {
        // The same sequence of points as in BM_UiRaycaster50, so the two figures can be compared.
        const Vector2 point(static_cast<float>((i * 37) % 540), static_cast<float>((i * 91) % 960));
        ++i;
        benchmark::DoNotOptimize(ui.ButtonUnder(point));
    }
}
BENCHMARK(BM_UiButtonUnder);

}  // namespace
