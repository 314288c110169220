#pragma once
// StatueManager<T>: the singleton component that holds the level's current state and switches it.
// It runs at execution order -200, before the singletons (-80), the injector (-90) and ordinary components,
// so the game manager derived from it is awake before anything asks it for a state.
#include "framework/singleton/mono_singleton.h"
#include "framework/states/i_game_statue.h"
#include "platform/core/errors.h"

namespace Engine {

template <class T>
class StatueManager : public MonoSingleton<T> {
public:
    static constexpr int kExecutionOrder = -200;

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    // The current state; null until the first switch.
    IGameStatue* GameStatueNow() const { return m_GameStatue; }

    // Ends the current state (if any), makes `statue` current and starts it. Switching to the current state
    // again ends and starts it again. Null is an argument-null error and changes nothing.
    // The manager owns its states; they must outlive it being current.
    void SwitchToStatue(IGameStatue* statue) {
        if (!statue) throw platform::ArgumentNullException();
        if (m_GameStatue) m_GameStatue->End();
        m_GameStatue = statue;
        m_GameStatue->Start();
    }

private:
    IGameStatue* m_GameStatue = nullptr;
};

}  // namespace Engine
