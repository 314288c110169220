#pragma once
// ILevelsGroup: the list of level templates, in play order (DIContainer::GetAsSingle<ILevelsGroup>()).
#include "platform/core/ref.h"

namespace Main::Levels {

class Level;

class ILevelsGroup {
public:
    virtual ~ILevelsGroup() = default;

    virtual int totalLevels() const = 0;
    // The template at `idLevel`; outside the list is an argument-out-of-range error.
    virtual platform::Ref<Level> GetLevelTemplate(int idLevel) const = 0;
};

}  // namespace Main::Levels
