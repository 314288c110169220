/*
 * Finds the list of build scenes among the content's assets and turns a build index into a scene
 * name, with an exception for each way this can fail.
 */
#include "debug/examples/build_scenes.h"

#include "platform/content/asset_database.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"

namespace Examples {

void BuildScenes::Reflect(platform::TypeBuilder<BuildScenes>& type) { type.Field("scenes", &BuildScenes::scenes); }

const std::string& BuildScenes::SceneAt(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge number. With three
    // scenes, 0 to 2 pass and 3 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= scenes.size())
        throw platform::ArgumentOutOfRangeException("The build has " + std::to_string(scenes.size()) +
                                                    " scenes; there is no scene at index " + std::to_string(index));
    return scenes[static_cast<std::size_t>(index)];
}

const BuildScenes& BuildScenes::Current() {
    auto& assets = platform::AssetDatabase::Current();
    if (!assets.HasAsset(kAssetName))
        throw platform::NotSupportedException("The content has no list of build scenes (settings/BuildScenes.json).");
    // Casting a pointer gives null for an asset of another type, which leads to the error below.
    const auto* list = dynamic_cast<const BuildScenes*>(&assets.LoadAsset(kAssetName));
    if (!list) throw platform::NotSupportedException("The asset \"BuildScenes\" is not a list of build scenes.");
    return *list;
}

}  // namespace Examples
