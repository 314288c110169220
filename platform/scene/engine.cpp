#include "platform/scene/engine.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/scene/transform.h"

namespace platform {

Engine* Engine::s_Current = nullptr;

namespace {

std::vector<EngineSystemFactory>& SystemFactories() {
    static std::vector<EngineSystemFactory> factories;
    return factories;
}

std::vector<std::function<void()>>& StartupHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

Engine::SceneLoader& GlobalSceneLoader() {
    static Engine::SceneLoader loader;
    return loader;
}

// "Kind: message" for the engine's own errors, the message alone for others.
std::string DescribeFailure(const std::exception& error) {
    const auto* kind = dynamic_cast<const Exception*>(&error);
    return kind ? std::string(kind->Kind()) + ": " + error.what() : std::string(error.what());
}

// More fixed steps than this in one frame are dropped rather than run (a frame must never snowball).
constexpr int kMaximumFixedStepsPerFrame = 64;

}  // namespace

bool RegisterEngineSystem(EngineSystemFactory factory) {
    SystemFactories().push_back(std::move(factory));
    return true;
}

bool Engine::AddStartupHook(std::function<void()> hook) {
    StartupHooks().push_back(std::move(hook));
    return true;
}

void Engine::SetSceneLoader(SceneLoader loader) { GlobalSceneLoader() = std::move(loader); }

Engine::Engine(EngineOptions options) : m_Options(std::move(options)) {
    if (s_Current) throw InvalidOperationException("Another engine is already running.");
    s_Current = this;
    m_Clock = m_Options.clock ? std::move(m_Options.clock) : std::make_unique<SimulatedClock>();
    Time::Reset();
    Random::Seed(m_Options.seed);
    Screen::SetSize(m_Options.windowWidth, m_Options.windowHeight);
    m_PersistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    m_ActiveScene = std::make_unique<Scene>("Empty");
    try {
        for (auto& factory : SystemFactories())
            if (auto system = factory(*this)) m_Systems.push_back(std::move(system));
    } catch (...) {
        // A system that cannot start (no window) leaves no half-made engine behind as the current one.
        m_Systems.clear();
        s_Current = nullptr;
        throw;
    }
    std::stable_sort(m_Systems.begin(), m_Systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

Engine::~Engine() {
    if (m_ActiveScene) UnloadScene(*m_ActiveScene);
    m_ActiveScene.reset();
    if (m_PersistentScene) UnloadScene(*m_PersistentScene);
    m_PersistentScene.reset();
    for (auto& entry : m_Routines)
        if (entry.handle) Routine::DestroyChain(entry.handle);
    m_Routines.clear();
    m_Systems.clear();
    while (!m_ServiceOrder.empty()) m_ServiceOrder.pop_back();
    m_Services.clear();
    s_Current = nullptr;
}

Engine& Engine::Current() {
    if (!s_Current) throw InvalidOperationException("No engine is running.");
    return *s_Current;
}

bool Engine::HasCurrent() { return s_Current != nullptr; }

// ---------------------------------------------------------------------------------------------------------------
// The frame

bool Engine::Frame() {
    Time::BeginFrame(m_Clock->NextFrameSeconds());
    ++m_PhaseDepth;

    // 1. Window and pointer first, so every later step of the frame sees this frame's input.
    for (auto& system : m_Systems)
        if (!system->PollInput()) m_QuitRequested = true;

    // 2. A synchronous load asked for last frame replaces the scene before anything of the old one runs again.
    --m_PhaseDepth;
    CompletePendingSceneLoad();
    ++m_PhaseDepth;

    // 3. Start before any fixed or per-frame callback of a newly enabled component.
    RunStarts();

    // 4. Physics at its fixed rate: FixedUpdate, then the step and its contact callbacks.
    RunFixedSteps();

    // 5-8. Per-frame callbacks, routines, tweens, late callbacks (cameras follow what moved).
    RunPhase(&Component::Update, "Update");
    RunRoutines();
    for (auto& system : m_Systems) system->AfterRoutines();
    RunPhase(&Component::LateUpdate, "LateUpdate");

    // 9. Draw what this frame produced.
    for (auto& system : m_Systems) system->Render();

    // 10. Destruction last, so nothing destroyed this frame disappears under a running callback.
    --m_PhaseDepth;
    FlushDestruction();
    for (auto& system : m_Systems) system->EndFrame();
    return !m_QuitRequested;
}

int Engine::RunFrames(int count) {
    int run = 0;
    while (run < count) {
        ++run;
        if (!Frame()) break;
    }
    return run;
}

void Engine::RequestQuit() { m_QuitRequested = true; }

void Engine::RunStarts() {
    const auto& sorted = SortedComponents();
    m_Snapshot.assign(sorted.begin(), sorted.end());
    for (Component* component : m_Snapshot) {
        if (component->m_Started || !component->IsActiveAndEnabled()) continue;
        component->m_Started = true;
        GuardedCall(*component, "Start", [component] { component->Start(); });
    }
}

void Engine::RunFixedSteps() {
    const float fixedStep = Time::FixedDeltaTime();
    m_FixedAccumulator += static_cast<double>(std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime())) *
                          static_cast<double>(Time::TimeScale());
    if (fixedStep <= 0.0f) {
        m_FixedAccumulator = 0;
        return;
    }
    int steps = 0;
    while (m_FixedAccumulator >= static_cast<double>(fixedStep)) {
        m_FixedAccumulator -= static_cast<double>(fixedStep);
        if (++steps > kMaximumFixedStepsPerFrame) {
            m_FixedAccumulator = 0;
            break;
        }
        Time::SetInFixedStep(true);
        RunPhase(&Component::FixedUpdate, "FixedUpdate");
        for (auto& system : m_Systems) system->FixedStep(fixedStep);
        Time::SetInFixedStep(false);
    }
}

void Engine::RunPhase(void (Component::*callback)(), const char* name) {
    // A snapshot: components added during the phase wait for the next one; destroyed ones are only marked
    // until the end of the frame, so every pointer here stays valid.
    // The phases never nest, so one buffer serves them all without allocating each frame.
    std::vector<Component*>& snapshot = m_Snapshot;
    snapshot.assign(SortedComponents().begin(), SortedComponents().end());
    for (Component* component : snapshot) {
        if (!component->IsActiveAndEnabled()) continue;
        if (!component->m_Started) {
            component->m_Started = true;
            GuardedCall(*component, "Start", [component] { component->Start(); });
            if (!component->IsActiveAndEnabled()) continue;
        }
        GuardedCall(*component, name, [component, callback] { (component->*callback)(); });
    }
}

void Engine::InvokeOnGUI() {
    std::vector<Component*> snapshot(SortedComponents());
    for (Component* component : snapshot)
        if (component->IsActiveAndEnabled())
            GuardedCall(*component, "OnGUI", [component] { component->OnGUI(); });
}

void Engine::GuardedCall(Component& component, const char* callbackName, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        log::Error(fmt::format("{}.{} on '{}': {}", component.TypeName(), callbackName,
                               component.gameObject().Name(), DescribeFailure(error)));
    }
}

const std::vector<Component*>& Engine::SortedComponents() {
    if (m_SortDirty) {
        m_Sorted = m_Components;
        std::sort(m_Sorted.begin(), m_Sorted.end(), [](const Component* a, const Component* b) {
            if (a->m_CachedOrder != b->m_CachedOrder) return a->m_CachedOrder < b->m_CachedOrder;
            return a->m_CreationOrder < b->m_CreationOrder;
        });
        m_SortDirty = false;
    }
    return m_Sorted;
}

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle of components

void Engine::ComponentAdded(Component& component) {
    component.m_CreationOrder = m_NextCreationOrder++;
    component.m_CachedOrder = component.ExecutionOrder();
    m_Components.push_back(&component);
    m_SortDirty = true;
    if (m_WakeBatchDepth > 0) {
        m_WakeQueue.emplace_back(&component);
        return;
    }
    if (!component.gameObject().activeInHierarchy()) return;
    WakeComponent(component);
    EnableComponent(component);
}

void Engine::WakeComponent(Component& component) {
    if (component.m_Awake || component.m_Destroying) return;
    component.m_Awake = true;
    GuardedCall(component, "Awake", [&component] { component.Awake(); });
}

void Engine::EnableComponent(Component& component) {
    if (component.m_OnEnableCalled || !component.IsActiveAndEnabled()) return;
    component.m_OnEnableCalled = true;
    GuardedCall(component, "OnEnable", [&component] { component.OnEnable(); });
}

void Engine::DisableComponent(Component& component) {
    if (!component.m_OnEnableCalled) return;
    component.m_OnEnableCalled = false;
    GuardedCall(component, "OnDisable", [&component] { component.OnDisable(); });
}

void Engine::BeginWakeBatch() { ++m_WakeBatchDepth; }

void Engine::EndWakeBatch() {
    if (m_WakeBatchDepth <= 0) throw InvalidOperationException("EndWakeBatch without BeginWakeBatch.");
    if (--m_WakeBatchDepth > 0) return;
    auto queue = std::move(m_WakeQueue);
    m_WakeQueue.clear();
    std::stable_sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* x = a.Get();
        const Component* y = b.Get();
        if (!x || !y) return x != nullptr && y == nullptr;
        if (x->m_CachedOrder != y->m_CachedOrder) return x->m_CachedOrder < y->m_CachedOrder;
        return x->m_CreationOrder < y->m_CreationOrder;
    });
    for (auto& entry : queue) {
        Component* component = entry.Get();
        if (!component || component->m_Destroying || !component->gameObject().activeInHierarchy()) continue;
        WakeComponent(*component);
        EnableComponent(*component);
    }
}

namespace {
std::vector<Component*> HierarchyComponentsSorted(GameObject& root, bool onlyActive) {
    std::vector<Transform*> pending{&root.transform()};
    std::vector<Component*> components;
    while (!pending.empty()) {
        Transform* at = pending.back();
        pending.pop_back();
        GameObject& object = at->gameObject();
        if (onlyActive && !object.activeInHierarchy()) continue;
        for (const auto& component : object.Components()) components.push_back(component.get());
        for (auto child = at->children().rbegin(); child != at->children().rend(); ++child) pending.push_back(*child);
    }
    return components;
}
}  // namespace

void Engine::ObjectActivated(GameObject& object) {
    auto components = HierarchyComponentsSorted(object, true);
    if (m_WakeBatchDepth > 0) {
        for (Component* component : components) m_WakeQueue.emplace_back(component);
        return;
    }
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        if (a->m_CachedOrder != b->m_CachedOrder) return a->m_CachedOrder < b->m_CachedOrder;
        return a->m_CreationOrder < b->m_CreationOrder;
    });
    for (Component* component : components) {
        WakeComponent(*component);
        EnableComponent(*component);
    }
}

void Engine::ObjectDeactivated(GameObject& object) {
    for (Component* component : HierarchyComponentsSorted(object, false)) {
        DisableComponent(*component);
        StopRoutines(*component);
    }
}

void Engine::ComponentEnabledChanged(Component& component) {
    if (component.m_Enabled) {
        if (!component.gameObject().activeInHierarchy()) return;
        if (m_WakeBatchDepth > 0 && !component.m_Awake) return;  // the batch will wake and enable it
        WakeComponent(component);
        EnableComponent(component);
    } else {
        DisableComponent(component);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

namespace {
void MarkDestroying(GameObject& root) {
    std::vector<GameObject*> objects;
    root.CollectHierarchy(objects);
    for (GameObject* object : objects) {
        object->MarkDestroyingFlag();
        for (const auto& component : object->Components()) component->MarkDestroyingFlag();
    }
}
}  // namespace

void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (object.IsDestroying()) return;
    if (delaySeconds > 0) {
        m_Delayed.push_back({Time::GameTime() + delaySeconds, Ref<Object>(&object)});
        return;
    }
    MarkDestroying(object);
    m_DestroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component, float delaySeconds) {
    if (component.IsDestroying()) return;
    if (dynamic_cast<Transform*>(&component))
        throw InvalidOperationException("A transform cannot be destroyed on its own; destroy its object.");
    if (delaySeconds > 0) {
        m_Delayed.push_back({Time::GameTime() + delaySeconds, Ref<Object>(&component)});
        return;
    }
    component.MarkDestroyingFlag();
    m_ComponentDestroyQueue.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
    if (m_PhaseDepth > 0) {  // never free what a running phase may still hold
        Destroy(object);
        return;
    }
    if (!object.IsAlive()) return;
    MarkDestroying(object);
    DestroyNow(object);
}

void Engine::FlushDestruction() {
    for (std::size_t i = 0; i < m_Delayed.size();) {
        if (Time::GameTime() + 1e-9 >= m_Delayed[i].at) {
            Ref<Object> target = m_Delayed[i].target;
            m_Delayed.erase(m_Delayed.begin() + static_cast<std::ptrdiff_t>(i));
            if (Object* object = target.Get()) {
                if (auto* gameObject = dynamic_cast<GameObject*>(object))
                    Destroy(*gameObject);
                else if (auto* component = dynamic_cast<Component*>(object))
                    Destroy(*component);
            }
        } else {
            ++i;
        }
    }
    // OnDestroy handlers may destroy more; keep going until nothing is left.
    while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
        auto components = std::move(m_ComponentDestroyQueue);
        m_ComponentDestroyQueue.clear();
        for (auto& entry : components)
            if (Component* component = entry.Get()) DestroyComponentNow(*component);
        auto objects = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (auto& entry : objects)
            if (GameObject* object = entry.Get()) DestroyNow(*object);
    }
    SweepStoppedRoutines();
}

void Engine::ForgetComponents(const std::vector<Component*>& removed) {
    if (removed.empty()) return;
    std::unordered_set<const Component*> gone(removed.begin(), removed.end());
    std::erase_if(m_Components, [&](const Component* c) { return gone.count(c) > 0; });
    m_SortDirty = true;
}

void Engine::DestroyComponentNow(Component& component) {
    DisableComponent(component);
    if (component.m_Awake) GuardedCall(component, "OnDestroy", [&component] { component.OnDestroy(); });
    StopRoutines(component);
    component.MarkGone();
    ForgetComponents({&component});
    component.gameObject().RemoveComponent(component);
}

void Engine::DestroyNow(GameObject& root) { DestroyNow(std::vector<GameObject*>{&root}); }

void Engine::DestroyNow(const std::vector<GameObject*>& roots) {
    // Whole trees in one pass, so unloading a scene of thousands of objects stays linear.
    auto collect = [&roots](std::vector<GameObject*>& objects, std::vector<Component*>& components) {
        objects.clear();
        components.clear();
        for (GameObject* root : roots)
            if (root->IsAlive()) root->CollectHierarchy(objects);
        for (GameObject* object : objects)
            for (const auto& component : object->Components()) components.push_back(component.get());
    };
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    collect(objects, components);
    for (Component* component : components) DisableComponent(*component);
    for (Component* component : components)
        if (component->m_Awake) GuardedCall(*component, "OnDestroy", [component] { component->OnDestroy(); });
    // Handlers may have added components or children; collect again before releasing anything.
    collect(objects, components);
    for (Component* component : components) {
        StopRoutines(*component);
        component->MarkGone();
    }
    for (GameObject* object : objects) object->MarkGone();
    ForgetComponents(components);
    for (GameObject* root : roots) {
        if (Transform* parent = root->transform().parent()) {
            auto& siblings = parent->m_Children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform()), siblings.end());
            root->transform().m_Parent = nullptr;
        }
    }
    // Every object of the trees goes at once; parents and children never outlive each other.
    std::vector<std::unique_ptr<GameObject>> released;
    std::unordered_set<const GameObject*> leaving(objects.begin(), objects.end());
    for (Scene* scene : {m_ActiveScene.get(), m_PersistentScene.get()})
        if (scene) scene->ReleaseObjects(leaving, released);
    released.clear();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent())
        throw InvalidOperationException("Only a root object can be kept across scene loads.");
    if (&object.scene() == m_PersistentScene.get()) return;
    std::vector<GameObject*> objects;
    object.CollectHierarchy(objects);
    for (GameObject* member : objects)
        if (auto owned = member->scene().ReleaseObject(*member)) m_PersistentScene->TakeObject(std::move(owned));
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes

Scene& Engine::ActiveScene() { return *m_ActiveScene; }

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> scenes;
    if (m_ActiveScene) scenes.push_back(m_ActiveScene.get());
    if (m_PersistentScene) scenes.push_back(m_PersistentScene.get());
    return scenes;
}

void Engine::UnloadScene(Scene& scene) {
    for (auto& system : m_Systems) system->SceneUnloading(scene);
    std::vector<GameObject*> roots;
    for (GameObject* root : scene.RootObjects())
        if (root->IsAlive()) {
            MarkDestroying(*root);
            roots.push_back(root);
        }
    DestroyNow(roots);
    SweepStoppedRoutines();
}

Scene& Engine::ReplaceScene(const std::string& name, bool fill) {
    if (m_PhaseDepth > 0) throw InvalidOperationException("A scene cannot be replaced inside a frame callback.");
    if (fill && !GlobalSceneLoader()) throw InvalidOperationException("No scene loader is set.");
    if (m_ActiveScene) UnloadScene(*m_ActiveScene);
    m_ActiveScene = std::make_unique<Scene>(name);
    Scene& scene = *m_ActiveScene;
    if (fill) {
        BeginWakeBatch();
        try {
            GlobalSceneLoader()(scene, name);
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
    for (auto& system : m_Systems) system->SceneLoaded(scene);
    if (fill && !m_StartupHooksRun) {
        m_StartupHooksRun = true;
        // A failing hook is logged like a failing callback: the scene it follows has loaded all the same.
        for (auto& hook : StartupHooks()) {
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

// ---------------------------------------------------------------------------------------------------------------
// Routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) throw ArgumentNullException("routine");
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
        log::Error(fmt::format("{} on '{}': a routine cannot start while the object is inactive.", owner.TypeName(),
                               owner.gameObject().Name()));
        return 0;
    }
    const RoutineId id = m_NextRoutineId++;
    m_Routines.push_back({id, &owner, owner.Life(), routine.Release(), false});
    AdvanceRoutine(id);
    return id;
}

void Engine::AdvanceRoutine(RoutineId id) {
    auto find = [this, id]() -> RoutineEntry* {
        for (auto& entry : m_Routines)
            if (entry.id == id) return &entry;
        return nullptr;
    };
    RoutineEntry* entry = find();
    if (!entry || entry->stopped) return;
    Routine::Handle handle = entry->handle;
    Component* owner = entry->owner;
    bool running = false;
    ++m_RoutineDepth;
    try {
        running = Routine::Advance(handle);
    } catch (const std::exception& error) {
        log::Error(fmt::format("{}.routine on '{}': {}", owner->TypeName(), owner->gameObject().Name(),
                               DescribeFailure(error)));
    }
    --m_RoutineDepth;
    if (!running)
        if (RoutineEntry* again = find()) again->stopped = true;
    if (m_RoutineDepth == 0 && m_PhaseDepth == 0) SweepStoppedRoutines();
}

void Engine::RunRoutines() {
    // Routines started during this pass have already run up to their first wait; leave them for next frame.
    std::vector<RoutineId> ids;
    ids.reserve(m_Routines.size());
    for (const auto& entry : m_Routines) ids.push_back(entry.id);
    for (RoutineId id : ids) {
        RoutineEntry* entry = nullptr;
        for (auto& candidate : m_Routines)
            if (candidate.id == id) entry = &candidate;
        if (!entry || entry->stopped) continue;
        if (!entry->ownerLife->alive || entry->owner->IsDestroying() ||
            !entry->owner->gameObject().activeInHierarchy()) {
            entry->stopped = true;
            continue;
        }
        AdvanceRoutine(id);
    }
    SweepStoppedRoutines();
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& entry : m_Routines)
        if (entry.id == id) entry.stopped = true;
    if (m_RoutineDepth == 0) SweepStoppedRoutines();
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& entry : m_Routines)
        if (entry.owner == &owner) entry.stopped = true;
    if (m_RoutineDepth == 0) SweepStoppedRoutines();
}

void Engine::SweepStoppedRoutines() {
    // Only when no routine is executing: a coroutine is never freed while it runs.
    if (m_RoutineDepth > 0) return;
    std::erase_if(m_Routines, [](RoutineEntry& entry) {
        if (!entry.stopped) return false;
        if (entry.handle) Routine::DestroyChain(entry.handle);
        entry.handle = {};
        return true;
    });
}

std::size_t Engine::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Routines.begin(), m_Routines.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

}  // namespace platform
