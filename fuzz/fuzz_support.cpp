/*
 * Sets up one headless engine per process on first use and gives the targets their shared message
 * check and scratch folder. The state is reached through Engine(), which the cleanup at exit and
 * ClearScratch also use.
 */
#include "fuzz/fuzz_support.h"

#include <cstdlib>

#include "app/game_libraries.h"
#include "fuzz/fuzz_targets.h"
#include "platform/content/instantiate.h"
#include "platform/runtime/engine_startup.h"

namespace gripling::fuzz {

FuzzEngine& Engine() {
    static FuzzEngine* state = [] {
        // Never deleted, so the exit handler below can still read the scratch path.
        auto* made = new FuzzEngine;
        char pattern[] = "/tmp/gripling-fuzz-XXXXXX";
        const char* folder = ::mkdtemp(pattern);
        if (!folder) Broken("cannot make a scratch folder");
        made->scratch = folder;
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Engine().scratch, error);
        });
        platform::log::SetEchoInfo(false);
        platform::log::SetEchoProblems(false);
        platform::EngineOptions options;
        options.contentDirectory = GRIPLING_CONTENT_DIR;
        options.dataDirectory = made->scratch / "data";
        options.headless = true;
        platform::RegisterLibraries(options, GameLibraries());
        // Scenes come from the input, not from the content folder.
        options.setup.sceneLoader = [made](platform::Scene& scene, const std::string&) {
            // The pointer is followed when a scene loads, not now, so a target must set it to a
            // live description before it asks for a scene.
            platform::LoadSceneObjects(scene, *made->scene, "scenes/Fuzzed.json");
        };
        made->engine = new platform::Engine(std::move(options));
        return made;
    }();
    return *state;
}

void CheckMessage(const std::string& message) {
    if (message.empty()) Broken("an empty error message");
    if (message.find('\n') != std::string::npos) Broken("an error message of more than one line: " + message);
    if (message.size() > 4200) Broken("an error message of " + std::to_string(message.size()) + " bytes");
}

void ClearScratch() {
    std::error_code error;
    // If "work" does not exist yet, the error code makes this an empty loop and the folder is
    // created below. The engine's data folder beside it is left alone.
    for (const auto& entry : std::filesystem::directory_iterator(Engine().scratch / "work", error))
        std::filesystem::remove_all(entry.path(), error);
    std::filesystem::create_directories(Engine().scratch / "work", error);
}

}  // namespace gripling::fuzz
