#pragma once
// What the targets share: the headless engine on the shipped content (made once, with the game's libraries, its
// log kept off the terminal), a scratch folder, and the check every error message must pass.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace gripling::fuzz {

struct FuzzEngine {
    platform::Engine* engine = nullptr;
    std::filesystem::path scratch;        // a folder of the run's own, emptied by the targets that use it
    const nlohmann::json* scene = nullptr; // what the engine's scene loader loads next
    platform::log::Capture log;
};

// The engine, made on first use.
FuzzEngine& Engine();

// An error line must be one line, short, and say something.
void CheckMessage(const std::string& message);

// Empties the scratch folder.
void ClearScratch();

}  // namespace gripling::fuzz
