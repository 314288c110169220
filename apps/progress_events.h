#pragma once
// ProgressEvents: the three level outcomes as progression events named "Level_" + the level number, score 1.
namespace apps {

class ProgressEvents {
public:
    ProgressEvents() = delete;
    static void OnLevelStarted(int playerLevel);
    static void OnLevelFieled(int playerLevel);
    static void OnLevelCompleted(int playerLevel);
};

}  // namespace apps
