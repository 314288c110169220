#pragma once
// GameManager: decides what a start, a win or a loss of the level does. It holds the three flags of the level
// (one copy for the whole run), carries out the three game-flow commands in a fixed order of effects, and
// ignores a second win or loss once the level is finished. Callers reach the commands through the dependency
// container only (Inject registers the manager as IMakeStarted, IMakeFailed and IMakeCompleted).
//
// Content: {"type": "GameManager"} on one object of the main scene, listed on the scene's injector:
//   {"type": "MonoInjector", "m_Dependencies": [{"id": "gameManager", "component": "GameManager"}, ...]}
#include "framework/di/i_dependency.h"
#include "framework/states/core_manager.h"
#include "framework/states/level_commands.h"
#include "framework/states/level_statues.h"
#include "levels/i_levels_data.h"
#include "platform/content/reflect.h"

class GameManager : public Engine::CoreManager<GameManager>,
                    public Engine::IMakeStarted,
                    public Engine::IMakeFailed,
                    public Engine::IMakeCompleted,
                    public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<GameManager>& type);

    static bool isStarted() { return s_IsStarted; }
    static bool isCompleted() { return s_IsCompleted; }
    static bool isFailed() { return s_IsFailed; }
    static bool isFinished() { return s_IsFailed || s_IsCompleted; }
    static bool isPlaying() { return s_IsStarted && !isFinished(); }

    // Takes the progress, sets started, sends the start event and switches to the started state (input on).
    // No guard: a second call does it all again.
    void MakeStarted() override;
    // Ignored once the level is finished; a null-reference error when the level was never started.
    void MakeFailed() override;
    void MakeCompleted() override;
    void Inject() override;

protected:
    // Flags false, banner asked for.
    void OnInitialize() override;

private:
    void RequireStarted() const;

    static inline bool s_IsStarted = false;
    static inline bool s_IsCompleted = false;
    static inline bool s_IsFailed = false;

    Main::LevelStatueStarted m_StartStatue;
    Main::LevelStatueFailed m_FailedStatue;
    Main::LevelStatueCompleted m_CompletedStatue;
    Engine::IGameStatue* const _startStatue = &m_StartStatue;
    Engine::IGameStatue* const _failedStatue = &m_FailedStatue;
    Engine::IGameStatue* const _completedStatue = &m_CompletedStatue;
    platform::Ref<Main::Levels::ILevelsData> m_LevelData;
};
