/*
 * Decides from the options and folders whether a run watches its content, and builds the hot
 * reload with the game's rule for which assets change in place.
 */
#include "app/content_watch.h"

#include "level_objects/environment/environment_visualization_settings.h"

namespace gripling {

bool WatchesContent(const CommandLine& line, const std::filesystem::path& contentDirectory,
                    const std::filesystem::path& sourceContent) {
    if (line.noWatch) return false;
    if (line.watch) return true;
    if (line.headless || !line.replay.empty() || !line.record.empty()) return false;
    std::error_code error;
    // Compares the folders themselves, not their spelling, so a relative path or a symbolic link
    // still matches. A failed lookup gives false instead of throwing.
    return std::filesystem::equivalent(contentDirectory, sourceContent, error);
}

bool TakesChangedFieldsInPlace(const platform::Object& asset) {
    return platform::ContentHotReload::IsMaterial(asset) ||
           dynamic_cast<const EnvironmentVisualizationSettings*>(&asset) != nullptr;
}

std::unique_ptr<platform::ContentHotReload> MakeContentHotReload(platform::Engine& engine) {
    platform::ContentHotReload::Options options;
    options.inPlace = TakesChangedFieldsInPlace;
    return std::make_unique<platform::ContentHotReload>(engine, std::move(options));
}

}  // namespace gripling
