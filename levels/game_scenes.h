#pragma once
// GameScenes: loads and reloads scenes by name. Every restart and every next level is a reload of the main
// scene, so a level never continues in place.
#include <string>

class GameScenes {
public:
    GameScenes() = delete;

    // Loads "Main", synchronously.
    static void LoadMainScene();
    // Replaces the loaded scenes with `sceneName`: synchronously (before the next frame) or, with `async`, by a
    // background load that the caller neither waits for nor watches.
    static void LoadScene(const std::string& sceneName, bool async = false);
    // Loads the active scene again, by its name.
    static void ReloadScene(bool async = false);

    static const std::string& mainSceneName() { return s_MainScene; }

private:
    static inline const std::string s_MainScene = "Main";
};
