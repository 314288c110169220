#pragma once
// ILevelsGroup: the list of level templates, in play order (DIContainer::GetAsSingle<ILevelsGroup>()).
#include "platform/content/prefab.h"

namespace Main::Levels {

class Level;

class ILevelsGroup {
public:
    virtual ~ILevelsGroup() = default;

    virtual int totalLevels() const = 0;
    // The template at `idLevel`; outside the list is an argument-out-of-range error.
    virtual platform::Prefab<Level> GetLevelTemplate(int idLevel) const = 0;
};

}  // namespace Main::Levels
