#pragma once

namespace Engine {

// Whether a singleton currently has a live instance.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual bool isInited() const = 0;
};

}  // namespace Engine
