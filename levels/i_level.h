#pragma once
// ILevel: what a level tells about itself.
#include "platform/core/ref.h"

namespace Main::Levels {

class LevelInfoSO;

class ILevel {
public:
    virtual ~ILevel() = default;
    virtual platform::Ref<LevelInfoSO> levelInfo() const = 0;
};

}  // namespace Main::Levels
