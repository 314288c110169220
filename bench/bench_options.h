#pragma once
// Engine options for benchmarks: every platform and game library registered, as in the game.
#include "app/game_libraries.h"
#include "platform/runtime/engine_startup.h"

namespace gripling::bench {

inline platform::EngineOptions BenchOptions(platform::EngineOptions options = {}) {
    platform::RegisterLibraries(options, GameLibraries());
    return options;
}

}  // namespace gripling::bench
