// What the game flow reads, each played in the game (game_run.h): the level list and the progress (data assets
// of content/data/levels), a level template with its objects (played as the first level), the store's asset and
// its saved record, and a replay's account of how its run began.
#include <fstream>

#include "economy/coins_record.h"
#include "economy/store/i_store.h"
#include "economy/store/store.h"
#include "framework/data/object_saver.h"
#include "framework/di/di_container.h"
#include "fuzz/game_run.h"
#include "fuzz/fuzz_targets.h"
#include "levels/level.h"
#include "platform/content/json_file.h"
#include "platform/input/replay.h"

namespace gripling::fuzz {
namespace {

// Checks the store a run left: one ownership entry per product, and nothing or an owned product selected.
void CheckStore(platform::Engine&) {
    for (const auto& store : Engine::DI::DIContainer::Bind<Engine::Store::IStore>()) {
        const auto* shop = dynamic_cast<const Engine::Store::Store*>(store.Get());
        if (!shop) continue;
        const Engine::Store::StoreData& data = shop->data();
        const auto products = static_cast<std::size_t>(const_cast<Engine::Store::Store*>(shop)->GetTotalProducts());
        if (data.isBoughtProducts.size() != products)
            Broken("the store holds " + std::to_string(data.isBoughtProducts.size()) + " ownership entries for " +
                   std::to_string(products) + " products");
        const int selected = data.idSelectedProduct;
        if (selected != -1 && (selected < 0 || static_cast<std::size_t>(selected) >= products ||
                               !data.isBoughtProducts[static_cast<std::size_t>(selected)]))
            Broken("the store selects product " + std::to_string(selected) + ", which is not an owned product");
    }
}

}  // namespace

int LevelList(const std::uint8_t* data, std::size_t size) {
    static GameRun run("data/levels/LevelsContainer.json");
    run.Play(Text(data, size), {});
    return 0;
}

int LevelsProgress(const std::uint8_t* data, std::size_t size) {
    static GameRun run("data/levels/LevelsData.json");
    run.Play(Text(data, size), {});
    return 0;
}

int LevelTemplate(const std::uint8_t* data, std::size_t size) {
    // The first level of the list, which a first run plays; long enough for a few taps to move the creature.
    static GameRun run("templates/levels/Level01.json");
    GamePlay play;
    play.frames = 24;
    run.Play(Text(data, size), play);
    return 0;
}

int StoreAsset(const std::uint8_t* data, std::size_t size) {
    static GameRun run("data/store/Store.json");
    GamePlay play;
    play.scene = "Store";
    play.frames = 8;
    play.afterFrames = CheckStore;
    run.Play(Text(data, size), play);
    return 0;
}

int StoreRecord(const std::uint8_t* data, std::size_t size) {
    static GameRun run("");
    GamePlay play;
    play.scene = "Store";
    play.frames = 8;
    const std::string bytes = Text(data, size);
    play.beforeScene = [&](platform::Engine&) {
        const auto file = ::Data::ObjectSaver::GetSavingPathFile<Engine::Coin::Data>("Store.0");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    };
    play.afterFrames = CheckStore;
    run.Play(bytes, play);
    return 0;
}

int RunStart(const std::uint8_t* data, std::size_t size) {
    static GameRun run("");
    platform::PointerRecording recording;
    if (!RunsOrRefuses("a replay", [&] {
            const auto json = platform::ParseJsonText(Text(data, size), "replay.json",
                                                      {platform::PointerRecording::kMaximumFileBytes, 16});
            recording = platform::PointerRecording::FromJson(json, "replay.json");
        }))
        return 0;
    // The main scene, where the progress and the level list read the start; a few frames of the replay.
    GamePlay play;
    play.seed = recording.seed;
    play.testingLevel = recording.level;
    play.taps = false;
    play.frames = 6;
    play.beforeScene = [&](platform::Engine&) { platform::StartReplay(recording); };
    run.Play({}, play);
    return 0;
}

}  // namespace gripling::fuzz
