#include "platform/scene/engine.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/scene/transform.h"

namespace platform {

Engine* Engine::s_Current = nullptr;

namespace {

// More fixed steps than this in one frame are dropped rather than run (a frame must never snowball).
constexpr int kMaximumFixedStepsPerFrame = 64;

// A system of the setup's maker, or the base class (whose steps do nothing) when no library provides one.
template <class System>
std::unique_ptr<System> Make(const EngineSetup::Maker<System>& maker, Engine& engine) {
    if (maker)
        if (auto system = maker(engine)) return system;
    return std::make_unique<System>();
}

// Time::InFixedStep() for the length of one fixed step.
class FixedStepScope {
public:
    FixedStepScope() { Time::SetInFixedStep(true); }
    ~FixedStepScope() { Time::SetInFixedStep(false); }
    FixedStepScope(const FixedStepScope&) = delete;
    FixedStepScope& operator=(const FixedStepScope&) = delete;
};

}  // namespace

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
        const EngineSetup& setup = m_Options.setup;
        m_Systems.window = Make(setup.window, *this);
        m_Systems.renderer = Make(setup.renderer, *this);
        m_Systems.gui = Make(setup.gui, *this);
        m_Systems.pointerRecorder = Make(setup.pointerRecorder, *this);
        m_Systems.ui = Make(setup.ui, *this);
        m_Systems.physics = Make(setup.physics, *this);
        m_Systems.tweens = Make(setup.tweens, *this);
        m_Systems.audio = Make(setup.audio, *this);
    } catch (...) {
        // A system that cannot start (no window) leaves no half-made engine behind as the current one.
        ReleaseSystems();
        s_Current = nullptr;
        throw;
    }
}

Engine::~Engine() {
    GRIPLING_ASSERT_MESSAGE(m_PhaseDepth == 0, "an engine is destroyed from inside its own frame");
    if (m_ActiveScene) UnloadScene(*m_ActiveScene);
    m_ActiveScene.reset();
    if (m_PersistentScene) UnloadScene(*m_PersistentScene);
    m_PersistentScene.reset();
    m_Routines.Clear();
    ReleaseSystems();
    while (!m_ServiceOrder.empty()) m_ServiceOrder.pop_back();
    m_Services.clear();
    s_Current = nullptr;
}

void Engine::ReleaseSystems() {
    // The reverse of the order they were made in.
    m_Systems.audio.reset();
    m_Systems.tweens.reset();
    m_Systems.physics.reset();
    m_Systems.ui.reset();
    m_Systems.pointerRecorder.reset();
    m_Systems.gui.reset();
    m_Systems.renderer.reset();
    m_Systems.window.reset();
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
    EngineSystems& systems = m_Systems;
    {
        PhaseScope phase(*this);
        // 1. Input first, so every later step sees this frame's pointer: the window's events and the pointer
        //    sample, the recorder writes the sample down, and the UI lays out so callbacks see what is drawn.
        RunSystem("renderer.BeginFrame", [&] { systems.renderer->BeginFrame(); });
        RunSystem("window.PollEvents", [&] {
            if (!systems.window->PollEvents()) m_QuitRequested = true;
        });
        RunSystem("pointerRecorder.RecordSample", [&] { systems.pointerRecorder->RecordSample(); });
        RunSystem("ui.LayoutCanvases", [&] { systems.ui->LayoutCanvases(); });
    }

    // 2. A synchronous load asked for last frame replaces the scene before anything of the old one runs again.
    CompletePendingSceneLoad();

    {
        PhaseScope phase(*this);
        // 3. Start before any fixed or per-frame callback of a newly enabled component.
        RunStarts();

        // 4. Physics at its fixed rate: FixedUpdate, the step, then the step's contact callbacks.
        const float fixedStep = Time::FixedDeltaTime();
        for (int step = 0, steps = TakeFixedSteps(); step < steps; ++step) {
            FixedStepScope fixed;
            RunPhase(&Component::FixedUpdate, "FixedUpdate");
            RunSystem("physics.Step", [&] { systems.physics->Step(fixedStep); });
            RunSystem("physics.DeliverContacts", [&] { systems.physics->DeliverContacts(); });
        }

        // 5. Per-frame callbacks.
        RunPhase(&Component::Update, "Update");
        // 6. Routines whose wait is over.
        m_Routines.ResumeAll();
        // 7. The pointer reaches UI buttons (after the game's input has seen it), then tweens advance.
        RunSystem("ui.HandlePointer", [&] { systems.ui->HandlePointer(); });
        RunSystem("tweens.Advance", [&] { systems.tweens->Advance(static_cast<double>(Time::DeltaTime())); });
        // 8. Late callbacks (cameras follow what moved).
        RunPhase(&Component::LateUpdate, "LateUpdate");

        // 9. Draw what this frame produced: the 3D scene, the UI canvases, then the 2D overlays and the GUI pass.
        RunSystem("renderer.RenderScene", [&] { systems.renderer->RenderScene(); });
        RunSystem("ui.RecordCanvases", [&] { systems.ui->RecordCanvases(); });
        RunSystem("gui.DrawOverlays", [&] { systems.gui->DrawOverlays(); });
    }

    // 10. Destruction last, so nothing destroyed this frame disappears under a running callback; then the
    //     frame's sounds (those of destroy callbacks too) start together, and the frame is shown.
    FlushDestruction();
    RunSystem("audio.Mix", [&] { systems.audio->Mix(); });
    RunSystem("window.Present", [&] { systems.window->Present(); });
    return !m_QuitRequested;
}

template <class Step>
void Engine::RunSystem(const char* stepName, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        log::Error(fmt::format("{}: {}", stepName, DescribeFailure(error)));
    }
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

float Engine::FixedStepBlend() const {
    const double fixedStep = static_cast<double>(Time::FixedDeltaTime());
    if (!(fixedStep > 0)) return 1.0f;
    return static_cast<float>(std::clamp(m_FixedAccumulator / fixedStep, 0.0, 1.0));
}

int Engine::TakeFixedSteps() {
    const float fixedStep = Time::FixedDeltaTime();
    m_FixedAccumulator += static_cast<double>(std::min(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime())) *
                          static_cast<double>(Time::TimeScale());
    if (fixedStep <= 0.0f) {
        m_FixedAccumulator = 0;
        return 0;
    }
    int steps = 0;
    while (m_FixedAccumulator >= static_cast<double>(fixedStep)) {
        m_FixedAccumulator -= static_cast<double>(fixedStep);
        if (++steps > kMaximumFixedStepsPerFrame) {
            m_FixedAccumulator = 0;
            return kMaximumFixedStepsPerFrame;
        }
    }
    return steps;
}

void Engine::RunStarts() {
    const auto& sorted = SortedComponents();
    m_Snapshot.assign(sorted.begin(), sorted.end());
    for (Component* component : m_Snapshot) {
        if (component->m_Started || !component->IsActiveAndEnabled()) continue;
        component->m_Started = true;
        GuardedCall(*component, "Start", [component] { component->Start(); });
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

void Engine::LogCallbackFailure(Component& component, const char* callbackName, const std::exception& error) {
    log::Error(fmt::format("{}.{} on '{}': {}", component.TypeName(), callbackName, component.gameObject().Name(),
                           DescribeFailure(error)));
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

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

// ---------------------------------------------------------------------------------------------------------------
// Routines (routine_scheduler.h)

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) throw ArgumentNullException("routine");
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
        log::Error(fmt::format("{} on '{}': a routine cannot start while the object is inactive.", owner.TypeName(),
                               owner.gameObject().Name()));
        return 0;
    }
    return m_Routines.Start(owner, std::move(routine), m_PhaseDepth == 0);
}

void Engine::StopRoutine(RoutineId id) { m_Routines.Stop(id); }

void Engine::StopRoutines(const Component& owner) { m_Routines.StopAll(owner); }

}  // namespace platform
