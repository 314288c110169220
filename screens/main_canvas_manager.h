#pragma once
// MainCanvasManager: the main scene's screen overlay. When enabled it listens for the level's end and starts the
// level (IMakeStarted from the container), showing the play panel; a win switches to the win panel, a loss to
// the lose panel, at once. Next() and ReloadScene() reload the active scene (the next level or a retry). When
// disabled (also when the scene unloads) it stops listening.
//
// Content: {"type": "MainCanvasManager", "_playPanel": {"id": "play"}, "_winPanel": {"id": "win"},
//           "_losePanel": {"id": "lose"}}
// It registers itself as the single IGameCanvas when an injector asks (Inject). The game manager must be
// registered as IMakeStarted before it is enabled (an injector wakes before ordinary components).
#include "framework/di/i_dependency.h"
#include "framework/states/level_notifications.h"
#include "platform/content/reflect.h"
#include "screens/game_canvas.h"
#include "screens/panel.h"

namespace Main::UI {

class MainCanvasManager : public Engine::UI::GameCanvas,
                          public Engine::ILevelCompleted,
                          public Engine::ILevelFailed,
                          public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<MainCanvasManager>& type);

    void OnEnable() override;
    void OnDisable() override;

    // ---- IDependency: the single IGameCanvas ----
    void Inject() override;

    // Starts the level through the container's IMakeStarted, then switches to the play panel. With no
    // IMakeStarted registered it starts nothing (a warning says so) and still shows the play panel.
    void StartGame();
    void LevelCompleted() override;
    void LevelFailed() override;
    // Reload the active scene (the next level, since a win already advanced the progress; or a retry).
    void Next();
    void ReloadScene();

private:
    platform::Ref<Panel> _playPanel;
    platform::Ref<Panel> _losePanel;
    platform::Ref<Panel> _winPanel;
};

}  // namespace Main::UI
