#pragma once
// The three states of a level. Each sets the player-input switch first, so subscribers already see the new
// setting, and then tells its subscribers.
#include "framework/states/game_statue.h"
#include "framework/states/level_notifications.h"

namespace Main {

// Input on, then LevelStarted() on every subscriber.
class LevelStatueStarted : public Engine::GameStatue<Engine::ILevelStarted> {
public:
    void Start() override;
};

// Input off, then LevelFailed() on every subscriber.
class LevelStatueFailed : public Engine::GameStatue<Engine::ILevelFailed> {
public:
    void Start() override;
};

// Input off, then LevelCompleted() on every subscriber.
class LevelStatueCompleted : public Engine::GameStatue<Engine::ILevelCompleted> {
public:
    void Start() override;
};

}  // namespace Main
