#pragma once

namespace Engine {

// A state of the level (started, failed, completed); StatueManager switches between them.
class IGameStatue {
public:
    virtual ~IGameStatue() = default;
    virtual void Start() = 0;
    virtual void End() = 0;
};

}  // namespace Engine
