// Content files as the engine loads them: a scene (loaded like any scene, then two frames), a template (copied
// into an empty scene, then two frames) and a data asset (loaded and woken). Broken content must fail with one
// content error line; anything else that escapes, or a crash, is a fault.
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/game_run.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/json_file.h"
#include "platform/content/template.h"
#include "platform/core/errors.h"

namespace gripling::fuzz {
namespace {

// Runs `load`; a ContentError (or the engine's own refusal) must be one good line, and nothing else may escape.
template <class Load>
bool Loaded(Load&& load) {
    return RunsOrRefuses("content", std::forward<Load>(load));
}

void RunAndReset(FuzzEngine& fuzz) {
    fuzz.engine->RunFrames(2);
    fuzz.engine->ResetToEmptyScene("Fuzz");
    fuzz.log.Clear();
}

}  // namespace

int Scene(const std::uint8_t* data, std::size_t size) {
    FuzzEngine& fuzz = Engine();
    nlohmann::json description;
    if (!Loaded([&] { description = platform::ParseJsonText(Text(data, size), "scenes/Fuzzed.json"); })) return 0;
    fuzz.scene = &description;
    if (Loaded([&] { fuzz.engine->LoadSceneNow("Fuzzed"); })) RunAndReset(fuzz);
    fuzz.log.Clear();
    return 0;
}

int Template(const std::uint8_t* data, std::size_t size) {
    FuzzEngine& fuzz = Engine();
    nlohmann::json description;
    if (!Loaded([&] { description = platform::ParseJsonText(Text(data, size), "templates/Fuzzed.json"); })) return 0;
    const platform::Template source("Fuzzed", "templates/Fuzzed.json", std::move(description));
    fuzz.engine->ResetToEmptyScene("Fuzz");
    if (Loaded([&] { platform::Instantiate(source); })) RunAndReset(fuzz);
    fuzz.log.Clear();
    return 0;
}

int DataAsset(const std::uint8_t* data, std::size_t size) {
    FuzzEngine& fuzz = Engine();
    ClearScratch();
    const auto content = fuzz.scratch / "work" / "content";
    std::filesystem::create_directories(content / "data");
    std::ofstream(content / "data" / "Fuzzed.json", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                             static_cast<std::streamsize>(size));
    {
        // A database of its own holds the asset; what it refers to comes from the engine's (the shipped content).
        platform::AssetDatabase assets(content);
        Loaded([&] { assets.LoadAsset("Fuzzed"); });
    }
    fuzz.log.Clear();
    return 0;
}

}  // namespace gripling::fuzz
