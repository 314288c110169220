#pragma once
// GameSettings: the name of the main scene, a data asset.
//
// Content (content/data/levels/GameSettings.json): {"type": "GameSettings", "_mainSceneName": "Main"}
#include <string>

#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

class GameSettings final : public platform::DataAsset {
public:
    static void Reflect(platform::TypeBuilder<GameSettings>& type);
    const std::string& mainSceneName() const { return _mainSceneName; }

private:
    std::string _mainSceneName = "Main";
};
