/*
 * Connects the level's flow to the panels. Enabling subscribes to both level endings, asks the
 * registered starter to begin and shows the play panel; each ending then arrives as a callback
 * that switches panels through GameCanvas. Leaving an end panel for another round goes through a
 * scene reload.
 */
#include "screens/main_canvas_manager.h"

#include "framework/di/di_container.h"
#include "framework/states/game_statue.h"
#include "framework/states/level_commands.h"
#include "levels/game_scenes.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"

namespace Main::UI {

void MainCanvasManager::Reflect(platform::TypeBuilder<MainCanvasManager>& type) {
    type.Field("_playPanel", &MainCanvasManager::_playPanel)
        .Field("_losePanel", &MainCanvasManager::_losePanel)
        .Field("_winPanel", &MainCanvasManager::_winPanel)
        .Operation("StartGame", &MainCanvasManager::StartGame)
        .Operation("Next", &MainCanvasManager::Next)
        .Operation("ReloadScene", &MainCanvasManager::ReloadScene);
}

void MainCanvasManager::OnEnable() {
    // Listening begins before the level does, so an ending announced from within MakeStarted still
    // arrives.
    Engine::GameStatue<Engine::ILevelCompleted>::Subscribe(Self<Engine::ILevelCompleted>());
    Engine::GameStatue<Engine::ILevelFailed>::Subscribe(Self<Engine::ILevelFailed>());
    StartGame();
}

void MainCanvasManager::OnDisable() {
    // Mirrors OnEnable: each subscription made there needs its counterpart here, or a disabled
    // canvas would go on being notified.
    Engine::GameStatue<Engine::ILevelCompleted>::Unsubscribe(Self<Engine::ILevelCompleted>());
    Engine::GameStatue<Engine::ILevelFailed>::Unsubscribe(Self<Engine::ILevelFailed>());
}

void MainCanvasManager::Inject() {
    // Registered under the interface, so users of the container can show and hide panels but do
    // not see SwitchPanel.
    Engine::DI::DIContainer::RegisterAsSingle<Engine::UI::IGameCanvas>(Self<Engine::UI::IGameCanvas>());
}

void MainCanvasManager::StartGame() {
    // The overlay copied where no game flow is registered (the content check copies every template on its own)
    // shows its play panel and starts nothing, with one line saying what is missing.
    if (auto starter = Engine::DI::DIContainer::GetAsSingle<Engine::IMakeStarted>())
        starter->MakeStarted();
    else
        platform::log::Warning("MainCanvasManager: no IMakeStarted is registered, so the level is not started "
                               "(an injector listing the game manager must wake before the canvas)");
    // Hides whichever panel was switched to last; on the first start there is none, so the play
    // panel is simply shown.
    SwitchPanel(_playPanel);
}

void MainCanvasManager::LevelCompleted() { SwitchPanel(_winPanel); }

void MainCanvasManager::LevelFailed() { SwitchPanel(_losePanel); }

// Makes the same call as ReloadScene; the difference between next level and retry lies in the
// saved progress, not here.
void MainCanvasManager::Next() { GameScenes::ReloadScene(false); }

void MainCanvasManager::ReloadScene() { GameScenes::ReloadScene(false); }

}  // namespace Main::UI
