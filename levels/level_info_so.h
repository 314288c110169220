#pragma once
// LevelInfoSO: one data asset per level, reachable as the level's levelInfo; it has no fields of its own.
//
// Content (content/data/levels/info/LevelInfo01.json): {"type": "LevelInfoSO"}
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Main::Levels {

class LevelInfoSO final : public platform::DataAsset {
public:
    static void Reflect(platform::TypeBuilder<LevelInfoSO>&) {}
};

}  // namespace Main::Levels
