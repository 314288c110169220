/*
 * Turns whatever is saved under the store's key into a record that matches the present catalogue.
 * LoadStoreRecord hands the save store a default with an impossible selection, so getting that
 * selection back shows that no record was read. A record that was read goes through
 * FitToCatalogue; otherwise the first run's state is returned.
 */
#include "economy/store/store_record_loading.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/save/keep_aside.h"
#include "platform/save/save_store.h"

namespace Engine::Store {
namespace {

// No saved record has this selection: a load that answers it did not read a record.
constexpr int kNotRead = std::numeric_limits<int>::min();

void KeepAside(const std::filesystem::path& file) {
    std::string failure;
    if (const auto aside = platform::KeepFileAside(file, failure))
        platform::log::Warning(file.string() + ": kept the store record that could not be used as " +
                               aside->filename().string());
    else
        platform::log::Warning(file.string() + ": could not keep the store record aside (" + failure +
                               "); the next save writes over it");
}

}  // namespace

StoreData FitToCatalogue(StoreData record, int productCount) {
    const auto count = static_cast<std::size_t>(std::max(productCount, 0));
    // Must come before the ownership check, which indexes this list by product id: {true} with
    // three products becomes {true, false, false}, so selection 2 can be looked up.
    record.isBoughtProducts.resize(count, false);
    const int selected = record.idSelectedProduct;
    const bool selectionOwned =
        selected >= 0 && selected < productCount && record.isBoughtProducts[static_cast<std::size_t>(selected)];
    // A saved -1 stays, since having nothing selected is valid. With {false, true, false} and
    // selection 2, the selection moves to 1.
    if (selected != -1 && !selectionOwned) {
        const auto firstOwned = std::find(record.isBoughtProducts.begin(), record.isBoughtProducts.end(), true);
        record.idSelectedProduct = firstOwned == record.isBoughtProducts.end()
                                       ? -1
                                       : static_cast<int>(firstOwned - record.isBoughtProducts.begin());
    }
    return record;
}

StoreData LoadStoreRecord(const std::string& key, const std::filesystem::path& file, const StoreData& firstRun,
                          int productCount) {
    platform::SaveStore& saves = platform::SaveStore::Current();
    StoreData probe = firstRun;
    probe.idSelectedProduct = kNotRead;
    const StoreData loaded = saves.Load(key, file, probe);
    if (loaded.idSelectedProduct != kNotRead) return FitToCatalogue(loaded, productCount);
    // Missing, unreadable (the save store kept it aside), or there but not a store record.
    if (saves.HasKey(key, file)) KeepAside(file);
    // Returned as given, without fitting, so the caller must pass a state that already matches the
    // catalogue.
    return firstRun;
}

}  // namespace Engine::Store
