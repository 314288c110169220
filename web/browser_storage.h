#pragma once
// Saves in the browser: the data folder (/data) is the page's IndexedDB storage (IDBFS), read into memory
// before the game starts (web/pre.js). Every save is written atomically in memory as on the desktop, and the
// write starts carrying it to IndexedDB at once; writes that come while one is under way are carried
// together as soon as it ends. The page asks Module.griplingSavesSettled() for a promise that resolves once
// everything saved so far is in IndexedDB (it resolves with false when the storage refused a write).
#include <filesystem>

namespace gripling {

inline constexpr const char* kBrowserDataFolder = "/data";

// From now on every finished save under the data folder is carried to the browser's storage.
void PersistSavesToBrowserStorage();

// Carries whatever changed to the browser's storage now (the page being hidden may be its last moment).
void FlushBrowserStorage();

}  // namespace gripling
