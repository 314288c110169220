#pragma once
// Reading the store's record back. The saved record was written by some earlier version of the catalogue, so it
// is fitted to the catalogue of now, and a record that cannot be used gives the first run's state instead of
// failing the game.
#include <filesystem>
#include <string>

#include "economy/store/store_data.h"

namespace Engine::Store {

// The record fitted to a catalogue of `productCount` products: products that still exist keep their ownership,
// entries past the catalogue's end are dropped, new products start locked. A selection that is not an owned
// product of the catalogue moves to the first owned product, or to -1 when none is owned.
StoreData FitToCatalogue(StoreData record, int productCount);

// The record saved under `key` in `file`, fitted to the catalogue; `firstRun` when nothing is saved there or the
// saved bytes cannot be used. A file that cannot be read at all is kept aside by the save store. A readable file
// whose value under the key is not a store record (wrong kinds of values) would be written over by the next
// save, so it is kept aside here the same way (NAME.corrupt-<UTC time>-<n>), with a warning line.
StoreData LoadStoreRecord(const std::string& key, const std::filesystem::path& file, const StoreData& firstRun,
                          int productCount);

}  // namespace Engine::Store
