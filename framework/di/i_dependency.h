#pragma once

namespace Engine::DI {

// A service object that registers itself (or parts of itself) in the DIContainer when asked.
class IDependency {
public:
    virtual ~IDependency() = default;
    virtual void Inject() = 0;
};

}  // namespace Engine::DI
