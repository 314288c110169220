#pragma once
// Whether a run watches its content folder and restarts the level when a file changes (platform/runtime/
// content_hot_reload.h), and the game's hot reload.
#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "platform/runtime/content_hot_reload.h"

namespace gripling {

// --watch turns it on and --no-watch off; without either, a window watches when its content folder is the
// source tree's (`sourceContent`) and it neither records nor replays (a reload in the middle of a recording
// would make it replay differently). Headless runs never watch unless asked.
bool WatchesContent(const CommandLine& line, const std::filesystem::path& contentDirectory,
                    const std::filesystem::path& sourceContent);

// The game's hot reload: materials and environment looks take a changed file's fields in place; every other data
// asset (the saved progress, the coins, the level list, sounds) keeps what it loaded until the next start.
std::unique_ptr<platform::ContentHotReload> MakeContentHotReload(platform::Engine& engine);
bool TakesChangedFieldsInPlace(const platform::Object& asset);

}  // namespace gripling
