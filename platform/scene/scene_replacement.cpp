// Scenes: the active scene and the persistent one, and replacing the active scene (at once, at the start of
// the next frame, or a frame later for a background load). A scene is never replaced inside a frame phase.
#include "platform/scene/engine.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace platform {

Scene& Engine::ActiveScene() { return *m_ActiveScene; }

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> scenes;
    if (m_ActiveScene) scenes.push_back(m_ActiveScene.get());
    if (m_PersistentScene) scenes.push_back(m_PersistentScene.get());
    return scenes;
}

void Engine::UnloadScene(Scene& scene) {
    std::vector<GameObject*> roots;
    for (GameObject* root : scene.RootObjects())
        if (root->IsAlive()) {
            MarkDestroying(*root);
            roots.push_back(root);
        }
    DestroyNow(roots);
    m_Routines.Sweep();
}

Scene& Engine::ReplaceScene(const std::string& name, bool fill) {
    if (m_PhaseDepth > 0) throw InvalidOperationException("A scene cannot be replaced inside a frame callback.");
    if (fill && !m_Options.setup.sceneLoader) throw InvalidOperationException("No scene loader is set.");
    if (m_ActiveScene) UnloadScene(*m_ActiveScene);
    m_ActiveScene = std::make_unique<Scene>(name);
    Scene& scene = *m_ActiveScene;
    if (fill) {
        BeginWakeBatch();
        try {
            m_Options.setup.sceneLoader(scene, name);
        } catch (...) {
            // Nothing of a broken scene wakes: drop it and leave an empty scene behind.
            m_WakeQueue.clear();
            --m_WakeBatchDepth;
            UnloadScene(scene);
            m_ActiveScene = std::make_unique<Scene>("Empty");
            throw;
        }
        EndWakeBatch();
    }
    if (fill && !m_StartupHooksRun) {
        m_StartupHooksRun = true;
        // A failing hook is logged like a failing callback: the scene it follows has loaded all the same.
        for (auto& hook : m_Options.setup.startupHooks) {
            try {
                hook();
            } catch (const std::exception& error) {
                log::Error("start-up hook: " + DescribeFailure(error));
            }
        }
    }
    return scene;
}

Scene& Engine::ResetToEmptyScene(const std::string& name) { return ReplaceScene(name, false); }

Scene& Engine::LoadSceneNow(const std::string& name) { return ReplaceScene(name, true); }

void Engine::LoadScene(const std::string& name) { m_PendingScene = name; }

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->sceneName = name;
    m_PendingAsync = operation;
    m_PendingAsyncFrames = 1;  // nothing runs on threads: the load lands one frame later
    return operation;
}

void Engine::CompletePendingSceneLoad() {
    if (m_PendingScene) {
        const std::string name = *m_PendingScene;
        m_PendingScene.reset();
        try {
            LoadSceneNow(name);
        } catch (const std::exception& error) {
            log::Error(fmt::format("Loading the scene '{}' failed: {}", name, error.what()));
        }
    }
    if (m_PendingAsync && m_PendingAsyncFrames-- <= 0) {
        auto operation = std::move(m_PendingAsync);
        m_PendingAsync.reset();
        try {
            LoadSceneNow(operation->sceneName);
        } catch (const std::exception& error) {
            log::Error(fmt::format("Loading the scene '{}' failed: {}", operation->sceneName, error.what()));
        }
        operation->isDone = true;
    }
}

}  // namespace platform
