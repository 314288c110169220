/*
 * Passes scene names to the current engine; every load here goes through LoadScene, where the flag
 * picks the blocking or the background call.
 */
#include "levels/game_scenes.h"

#include "platform/scene/engine.h"

void GameScenes::LoadMainScene() { LoadScene(s_MainScene, false); }

void GameScenes::LoadScene(const std::string& sceneName, bool async) {
    auto& engine = platform::Engine::Current();
    if (async)
        engine.LoadSceneAsync(sceneName);
    else
        engine.LoadScene(sceneName);
}

void GameScenes::ReloadScene(bool async) { LoadScene(platform::Engine::Current().ActiveScene().name(), async); }
