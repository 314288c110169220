#pragma once
// ScreensPreview: a stand-in for the game flow and the level progress, so the screen overlay can be looked at
// and tried on its own (the Screens scene): it starts, wins and loses a "level" through the real level states
// (a second ending is refused, as in the game), and holds a level number that a win advances. Its operations are
// wired to the preview's buttons: Win, Lose, NextLevelNumber and PreviousLevelNumber (which reload the scene).
// The level number lives as long as the engine, so it survives the reloads of the panels' buttons.
//
// Content: {"type": "ScreensPreview", "_level": 7}, listed on the scene's injector.
#include "framework/di/i_dependency.h"
#include "framework/states/level_commands.h"
#include "framework/states/level_statues.h"
#include "levels/i_levels_data.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::UI {

class ScreensPreview : public platform::Component,
                       public Engine::IMakeStarted,
                       public Engine::IMakeCompleted,
                       public Engine::IMakeFailed,
                       public Levels::ILevelsData,
                       public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<ScreensPreview>& type);

    // ---- IDependency: the three commands and the levels data ----
    void Inject() override;

    void MakeStarted() override;
    void MakeCompleted() override;
    void MakeFailed() override;

    int playerLevel() const override;
    int idLevel() const override { return playerLevel() - 1; }
    bool isTestingMode() const override { return false; }
    int indexTestLevel() const override { return 0; }
    void LevelFailed() override {}
    void LevelCompleted() override;

    // The preview's buttons.
    void Win() { MakeCompleted(); }
    void Lose() { MakeFailed(); }
    void NextLevelNumber();
    void PreviousLevelNumber();

private:
    int& Level() const;

    int _level = 1;
    Main::LevelStatueStarted m_Started;
    Main::LevelStatueCompleted m_Completed;
    Main::LevelStatueFailed m_Failed;
    bool m_Finished = false;
};

}  // namespace Main::UI
