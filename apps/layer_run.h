#pragma once
// LayerRun: the static state of the ads and analytics layer (the ads manager, the start-up, the loggers, the
// simulator's scalings) lasts one engine run. The first use inside an engine ties the state to that engine;
// when the engine ends, every static of the layer goes back to its start value, so the next engine (the next
// test) starts the layer afresh instead of keeping a provider whose windows died with the old engine.
// Without a current engine the state simply lasts for the process.
namespace apps {

class LayerRun {
public:
    LayerRun() = default;
    ~LayerRun();
    LayerRun(const LayerRun&) = delete;
    LayerRun& operator=(const LayerRun&) = delete;

    // Called by the layer's statics on every change of state; cheap after the first call of a run.
    static void TieToCurrentEngine();
};

}  // namespace apps
