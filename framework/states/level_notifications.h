#pragma once
// What a component implements to hear of a level's state; it subscribes through GameStatue<T>::Subscribe
// when enabled and unsubscribes when disabled.

namespace Engine {

class ILevelStarted {
public:
    virtual ~ILevelStarted() = default;
    virtual void LevelStarted() = 0;
};

class ILevelFailed {
public:
    virtual ~ILevelFailed() = default;
    virtual void LevelFailed() = 0;
};

class ILevelCompleted {
public:
    virtual ~ILevelCompleted() = default;
    virtual void LevelCompleted() = 0;
};

}  // namespace Engine
