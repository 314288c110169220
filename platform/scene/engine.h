#pragma once
// Engine: owns the scenes and the systems, runs the frame (Frame(), engine.cpp: the whole order on one screen),
// creates, copies and destroys scene objects, and holds the run's options. One engine is current at a time
// (Engine::Current()); tests make one per test. Its parts live in files of their own: component lifecycle
// (component_lifecycle.cpp), destruction (destruction.cpp), scene replacement (scene_replacement.cpp) and the
// routine scheduler (routine_scheduler.h).
//
// An engine gets its systems, its scene loader and its start-up hooks from EngineOptions::setup, which the
// libraries' registration functions fill (platform/runtime/engine_startup.h makes an engine that way).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/time.h"
#include "platform/scene/component.h"
#include "platform/scene/engine_systems.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene.h"

namespace platform {

struct EngineOptions {
    std::filesystem::path contentDirectory;  // authored content (scenes, templates, data, settings)
    std::filesystem::path dataDirectory;     // persistent data (saves, logs, analytics)
    bool headless = true;
    std::uint64_t seed = 1;
    std::unique_ptr<Clock> clock;  // simulated 1/60 s frames when empty
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<int> testingLevel;  // --level N: play that level in testing mode
    EngineSetup setup;                // systems, scene loader and start-up hooks of the registered libraries
};

// What a background scene load reports.
struct SceneLoadOperation {
    bool isDone = false;
    std::string sceneName;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineOptions& Options() const { return m_Options; }

    // ---- The frame ----
    // Runs one frame. Returns false when a system asked the run to end.
    bool Frame();
    // Runs `count` frames (or until a system asks to end); returns the frames run.
    int RunFrames(int count);
    // Ends the run after the current frame (Frame() returns false).
    void RequestQuit();
    bool QuitRequested() const { return m_QuitRequested; }
    // How far the clock has gone past the latest physics step, as a share of a step (0 to 1): where drawing
    // shows bodies between the last two physics states.
    float FixedStepBlend() const;
    // Calls OnGUI on every active and enabled component, in execution order (the GUI system's passes).
    void InvokeOnGUI();

    // ---- Scenes ----
    Scene& ActiveScene();
    // The scene of objects kept across scene loads.
    Scene& PersistentScene() { return *m_PersistentScene; }
    // Replaces the active scene with an empty one at once (tests, tools).
    Scene& ResetToEmptyScene(const std::string& name = "Empty");
    // Loads a scene by name at once (start-up, tests).
    Scene& LoadSceneNow(const std::string& name);
    // Synchronous load: the new scene replaces the old one at the start of the next frame.
    void LoadScene(const std::string& name);
    // Background load: the caller does not wait; the new scene replaces the old one a frame later.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Keeps a root object (and its hierarchy) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // ---- Objects ----
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of the frame (or after `delaySeconds` of game time).
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    // Destroys at once. Not from inside the object's own callbacks.
    void DestroyImmediate(GameObject& object);

    // The first component of type T on an active, loaded scene object, or gone.
    template <class T>
    Ref<T> FindObjectOfType() const {
        for (Scene* scene : LoadedScenes())
            for (const auto& object : scene->Objects())
                if (!object->IsDestroying() && object->activeInHierarchy())
                    if (auto found = object->GetComponent<T>()) return found;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType() const {
        std::vector<Ref<T>> found;
        for (Scene* scene : LoadedScenes())
            for (const auto& object : scene->Objects())
                if (!object->IsDestroying() && object->activeInHierarchy())
                    for (auto& component : object->GetComponents<T>()) found.push_back(component);
        return found;
    }
    std::vector<Scene*> LoadedScenes() const;

    // Wake (and enable) components added while a batch was open only when the outermost batch closes, sorted by
    // (execution order, creation order). Loading a scene or copying a template runs inside a batch.
    void BeginWakeBatch();
    void EndWakeBatch();

    // ---- Services: per-engine singletons made on first use (asset database, save store, ...) ----
    // T is constructed from Engine& when it has such a constructor, else default-constructed.
    template <class T>
    T& Service() {
        auto& slot = m_Services[std::type_index(typeid(T))];
        if (!slot) {
            if constexpr (std::is_constructible_v<T, Engine&>)
                slot = std::make_shared<T>(*this);
            else
                slot = std::make_shared<T>();
            m_ServiceOrder.push_back(slot);
        }
        return *static_cast<T*>(slot.get());
    }

    // ---- Systems (engine_systems.h; none is null) ----
    const EngineSystems& Systems() const { return m_Systems; }

    // Runs a callback, logging a failure as an error naming the component and callback instead of throwing.
    // A template, so the frame's thousands of calls a frame make no std::function (and no allocation).
    template <class Call>
    void GuardedCall(Component& component, const char* callbackName, Call&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            LogCallbackFailure(component, callbackName, error);
        }
    }
    static void LogCallbackFailure(Component& component, const char* callbackName, const std::exception& error);

    // ---- Internals used by GameObject and Component ----
    void ComponentAdded(Component& component);
    void ObjectActivated(GameObject& object);
    void ObjectDeactivated(GameObject& object);
    void ComponentEnabledChanged(Component& component);
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    std::size_t RunningRoutineCount() const { return m_Routines.RunningCount(); }

private:
    // Marks the frame's callback phases: while one runs, nothing is freed and the scene is not replaced. A
    // scope, so a failure that escapes a phase can never leave the engine believing it is still inside one.
    class PhaseScope {
    public:
        explicit PhaseScope(Engine& engine) : m_Depth(engine.m_PhaseDepth) { ++m_Depth; }
        ~PhaseScope() {
            GRIPLING_ASSERT(m_Depth > 0);
            --m_Depth;
        }
        PhaseScope(const PhaseScope&) = delete;
        PhaseScope& operator=(const PhaseScope&) = delete;

    private:
        int& m_Depth;
    };
    struct DelayedDestroy {
        double at;
        Ref<Object> target;
    };

    Scene& ReplaceScene(const std::string& name, bool fill);
    void ForgetComponents(const std::vector<Component*>& removed);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void CompletePendingSceneLoad();
    void RunStarts();
    int TakeFixedSteps();
    void RunPhase(void (Component::*callback)(), const char* name);
    // Runs one step of a system, logging a failure with the step named; the frame goes on.
    template <class Step>
    void RunSystem(const char* stepName, Step&& step);
    void FlushDestruction();
    // Marks a whole tree as being destroyed (it reads as gone to callbacks at once, and goes at the flush).
    static void MarkDestroying(GameObject& root);
    void DestroyNow(GameObject& object);
    void DestroyNow(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component& component);
    void ReleaseSystems();
    void UnloadScene(Scene& scene);
    const std::vector<Component*>& SortedComponents();

    EngineOptions m_Options;
    std::unique_ptr<Clock> m_Clock;
    EngineSystems m_Systems;
    std::unique_ptr<Scene> m_ActiveScene;
    std::unique_ptr<Scene> m_PersistentScene;
    std::optional<std::string> m_PendingScene;
    std::shared_ptr<SceneLoadOperation> m_PendingAsync;
    int m_PendingAsyncFrames = 0;
    bool m_StartupHooksRun = false;
    bool m_QuitRequested = false;

    std::vector<Component*> m_Components;  // every live component of loaded scenes
    std::vector<Component*> m_Sorted;
    std::vector<Component*> m_Snapshot;  // the Start pass and the phases (they never nest)
    bool m_SortDirty = true;
    std::uint64_t m_NextCreationOrder = 1;

    int m_WakeBatchDepth = 0;
    std::vector<Ref<Component>> m_WakeQueue;

    std::vector<Ref<GameObject>> m_DestroyQueue;
    std::vector<Ref<Component>> m_ComponentDestroyQueue;
    std::vector<DelayedDestroy> m_Delayed;

    RoutineScheduler m_Routines;

    double m_FixedAccumulator = 0;
    int m_PhaseDepth = 0;  // inside the frame's callback phases (PhaseScope)

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_Services;
    std::vector<std::shared_ptr<void>> m_ServiceOrder;  // released in reverse order of creation

    static Engine* s_Current;
};

}  // namespace platform
