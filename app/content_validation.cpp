#include "app/content_validation.h"

#include <iostream>

#include "app/game_libraries.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine_startup.h"

namespace gripling {

int ValidateContent(platform::EngineOptions options) {
    int errors = 0;
    auto report = [&](const std::exception& error) {
        ++errors;
        std::cerr << "error: " << error.what() << '\n';
    };
    platform::log::Capture capture;  // errors logged while waking (a broken component) count too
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
    engine.ResetToEmptyScene("Validation");
    for (const auto& line : capture.Lines())
        if (line.level == platform::log::Level::Error) ++errors;  // already printed by the log itself
    std::cout << (errors == 0 ? "content is valid: " : "content has errors: ") << scenes.size() << " scenes, "
              << templates.size() << " templates, " << dataAssets.size() << " data assets";
    if (errors) std::cout << ", " << errors << " error(s)";
    std::cout << '\n';
    return errors;
}

}  // namespace gripling
