#pragma once
// BuildScenes: the scenes of the build in their order, so that a scene can be loaded by its build index (the
// first scene is index 0). One asset, content/settings/BuildScenes.json:
//   {"type": "BuildScenes", "scenes": ["Loading", "Main", "Examples"]}
#include <string>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Examples {

class BuildScenes final : public platform::DataAsset {
public:
    static constexpr const char* kAssetName = "BuildScenes";

    static void Reflect(platform::TypeBuilder<BuildScenes>& type);

    // The name at `index`; an out-of-range error naming the list's length otherwise.
    const std::string& SceneAt(int index) const;
    // The content's list (a not-supported error when the content has none).
    static const BuildScenes& Current();

    std::vector<std::string> scenes;
};

}  // namespace Examples
