// DIContainer::GetAsSingle: the lookup every service call goes through.
#include <benchmark/benchmark.h>

#include "framework/di/di_container.h"

namespace {

// Times the lookup of one registered instance by its interface, with a do-nothing implementation
// behind it.
class IBenchService {
public:
    virtual ~IBenchService() = default;
    virtual int Value() const = 0;
};

class BenchService : public IBenchService {
public:
    int Value() const override { return 1; }
};

void BM_DIContainerGetAsSingle(benchmark::State& state) {
    using Engine::DI::DIContainer;
    // The library may call this function several times to settle its iteration count, so each call
    // registers and resets its own instance.
    DIContainer::RegisterAsSingle<IBenchService>(platform::MakeShared<BenchService>());
    for (auto _ : state) {
        auto service = DIContainer::GetAsSingle<IBenchService>();
        benchmark::DoNotOptimize(service.Get());
    }
    DIContainer::ResetSingleton<IBenchService>();
}
BENCHMARK(BM_DIContainerGetAsSingle);

}  // namespace
