#pragma once
// ILevelsManager: the component that placed the current level (DIContainer::GetAsSingle<ILevelsManager>()).
#include "platform/core/ref.h"

namespace Main::Levels {

class Level;
class LevelInfoSO;

class ILevelsManager {
public:
    virtual ~ILevelsManager() = default;

    virtual bool isLevelLoaded() const = 0;
    virtual int totalLevels() = 0;
    virtual platform::Ref<Level> level() const = 0;
    // The chosen level's info asset, gone until a level is loaded.
    virtual platform::Ref<LevelInfoSO> levelInfo() const = 0;
};

}  // namespace Main::Levels
