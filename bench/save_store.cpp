// Saving one record through the save store: read the file, replace one key, write, flush and rename.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/content/type_registry.h"
#include "platform/save/save_store.h"

namespace {

struct BenchWallet {
    int totalCoins = 0;
    std::vector<bool> owned;
    static void Reflect(platform::TypeBuilder<BenchWallet>& type) {
        type.Field("totalCoins", &BenchWallet::totalCoins).Field("owned", &BenchWallet::owned);
    }
};


void BM_SaveStoreSaveOneRecord(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("gripling-bench-save-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    const fs::path file = folder / "Bench.Save.WalletCoins.0.json";
    platform::RegisterType<BenchWallet>("Bench.Save.Wallet");
    platform::SaveStore store;
    store.Save("Store.0", BenchWallet{0, std::vector<bool>(12, false)}, file);  // a neighbour key to keep
    BenchWallet wallet{0, {true, false, true}};
    for (auto _ : state) {
        ++wallet.totalCoins;
        store.Save("Coins.0", wallet, file);
    }
    fs::remove_all(folder);
}
// Timed by the clock on the wall: most of a save is waiting for the flush, which costs no CPU time, and counting
// iterations by CPU time made the run as long as the disk was slow.
BENCHMARK(BM_SaveStoreSaveOneRecord)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
