#include "app/content_validation.h"

#include <algorithm>
#include <iostream>

#include "app/game_libraries.h"
#include "levels/level_list_check.h"
#include "levels/levels_container.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/json_file.h"
#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/input/pointer_recording.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine_startup.h"

namespace gripling {

int ValidateContent(platform::EngineOptions options) {
    options.headless = true;  // loading needs no window, with or without --headless
    int errors = 0;
    auto report = [&](const std::exception& error) {
        ++errors;
        std::cerr << "error: " << platform::OneLine(error.what()) << '\n';
    };
    platform::log::Capture capture;  // errors logged while waking (a broken component) count too
    options.headless = true;          // loading content draws nothing: no window, and no display needed
    platform::RegisterLibraries(options, GameLibraries());
    platform::Engine engine(std::move(options));
    auto& assets = platform::AssetDatabase::Current();
    const auto scenes = assets.SceneNames();
    const auto templates = assets.TemplateNames();
    const auto dataAssets = assets.AssetNames();
    for (const auto& name : dataAssets) {
        try {
            assets.LoadAsset(name);
        } catch (const std::exception& error) {
            report(error);
        }
    }
    for (const auto& name : scenes) {
        try {
            engine.LoadSceneNow(name);
        } catch (const std::exception& error) {
            report(error);
        }
    }
    // Templates are checked as the game uses them: in a scene with a main camera (a level's controller needs one).
    engine.ResetToEmptyScene("Validation");
    platform::GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<platform::Camera>();
    for (const auto& name : templates) {
        try {
            platform::Instantiate(*assets.LoadTemplate(name));
        } catch (const std::exception& error) {
            report(error);
        }
    }
    // The game's level lists: each of their levels must be winnable, through its exit door.
    for (const auto& name : dataAssets) {
        platform::Ref<Main::Levels::LevelsContainer> list;
        try {
            list = assets.Load<Main::Levels::LevelsContainer>(name);
        } catch (const std::exception&) {
            continue;  // reported with the data assets above
        }
        if (list.IsGone()) continue;
        try {
            for (const auto& problem : Main::Levels::CheckLevelList(*list, name)) {
                ++errors;
                std::cerr << "error: " << platform::OneLine(problem) << '\n';
            }
        } catch (const std::exception& error) {
            report(error);
        }
    }
    engine.ResetToEmptyScene("Validation");
    // The replays shipped with the content, in every folder under replays/: each must read, name a scene there is
    // and, when it starts in a level, a level template there is.
    std::vector<std::filesystem::path> replays;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(assets.ContentDirectory() / "replays", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".json") replays.push_back(it->path());
    std::vector<std::string> levelNames;  // a replay names its level by the template's own name
    for (const auto& name : templates) levelNames.push_back(std::filesystem::path(name).filename().string());
    std::sort(replays.begin(), replays.end());
    for (const auto& file : replays) {
        const std::string name = assets.DisplayName(file);
        try {
            const auto replay = platform::PointerRecording::FromJson(
                platform::ReadJsonFile(file, name, {platform::PointerRecording::kMaximumFileBytes, 16}), name);
            if (!assets.HasScene(replay.scene))
                throw platform::ContentError(name + ": scene: there is no scene " + platform::Quoted(replay.scene) +
                                             platform::DidYouMean(replay.scene, scenes));
            if (replay.start.is_object() && replay.start.contains("level")) {
                const auto& level = replay.start["level"];
                if (!level.is_string())
                    throw platform::ContentError(name + ": start.level: expected the name of a level template");
                const std::string levelName = level.get<std::string>();
                if (std::find(levelNames.begin(), levelNames.end(), levelName) == levelNames.end())
                    throw platform::ContentError(name + ": start.level: there is no level template " +
                                                 platform::Quoted(levelName) +
                                                 platform::DidYouMean(levelName, levelNames));
            }
        } catch (const std::exception& bad) {
            report(bad);
        }
    }
    for (const auto& line : capture.Lines())
        if (line.level == platform::log::Level::Error) ++errors;  // already printed by the log itself
    std::cout << (errors == 0 ? "content is valid: " : "content has errors: ") << scenes.size() << " scenes, "
              << templates.size() << " templates, " << dataAssets.size() << " data assets, " << replays.size()
              << " replays";
    if (errors) std::cout << ", " << errors << " error(s)";
    std::cout << '\n';
    return errors;
}

}  // namespace gripling
