#pragma once
// The only way to start, fail or complete a level: the game manager implements these and registers under them
// in the dependency container, where callers look them up (DIContainer::GetAsSingle<IMakeStarted>()).

namespace Engine {

class IMakeStarted {
public:
    virtual ~IMakeStarted() = default;
    virtual void MakeStarted() = 0;
};

class IMakeFailed {
public:
    virtual ~IMakeFailed() = default;
    virtual void MakeFailed() = 0;
};

class IMakeCompleted {
public:
    virtual ~IMakeCompleted() = default;
    virtual void MakeCompleted() = 0;
};

}  // namespace Engine
