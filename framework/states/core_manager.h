#pragma once
// CoreManager<T>: the base of the game's one manager. When first woken it registers itself as the singleton
// of T, resets game time (Timer::Initialize) and then calls OnInitialize(), in that order.
#include "framework/states/statue_manager.h"
#include "framework/timer.h"

namespace Engine {

template <class T>
class CoreManager : public StatueManager<T> {
protected:
    void Awake() override {
        this->InitializeSingleton();
        Timer::Initialize();
        OnInitialize();
    }

    virtual void OnInitialize() = 0;
};

}  // namespace Engine
