// InterfaceEvent::Invoke over 100 live subscribers (a notification pass of the input hub or a level state).
#include <benchmark/benchmark.h>

#include "framework/events/interface_event.h"

namespace {

// Times one event pass that calls a counter on each of 100 subscribers.
class ITick {
public:
    virtual ~ITick() = default;
    virtual void Tick() = 0;
};

class EventTicker : public ITick {
public:
    void Tick() override { benchmark::DoNotOptimize(++count); }
    int count = 0;
};

void BM_InterfaceEventInvoke100(benchmark::State& state) {
    Engine::Events::InterfaceEvent<ITick> event;
    // Holds a reference to each subscriber for the whole run, whatever the event itself keeps.
    std::vector<platform::Ref<EventTicker>> tickers;
    for (int i = 0; i < 100; ++i) {
        tickers.push_back(platform::MakeShared<EventTicker>());
        event.Subscribe(tickers.back());
    }
    // Built once outside the loop, so making the std::function is not timed.
    const std::function<void(ITick&)> tick = [](ITick& subscriber) { subscriber.Tick(); };
    for (auto _ : state) event.Invoke(tick);
    // Reports the rate per subscriber call, not per Invoke.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InterfaceEventInvoke100);

}  // namespace
