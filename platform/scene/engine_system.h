#pragma once
// EngineSystem: a subsystem (physics, rendering, pointer input, tweens) that the frame calls at fixed points.
// Modules register a factory once (static registration); every Engine makes its own instances, ordered by
// Order() within each phase.
#include <functional>
#include <memory>

namespace platform {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }

    // Frame step 1: read the window and the pointer. Return false to ask the run to end (window closed).
    virtual bool PollInput() { return true; }
    // Frame step 4, after the fixed-step callbacks: one physics step of `seconds`, then contact callbacks.
    virtual void FixedStep(float /*seconds*/) {}
    // Frame step 7: after routines (tweens advance here).
    virtual void AfterRoutines() {}
    // Frame step 9: draw the 3D scene, the UI, then immediate-mode GUI passes.
    virtual void Render() {}
    // After the deferred destruction of the frame.
    virtual void EndFrame() {}
    // A scene finished loading (objects woken) / is about to be destroyed (objects still alive).
    virtual void SceneLoaded(Scene&) {}
    virtual void SceneUnloading(Scene&) {}
};

using EngineSystemFactory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;

// Call from a static initialiser: `const bool registered = RegisterEngineSystem(...);`
bool RegisterEngineSystem(EngineSystemFactory factory);

}  // namespace platform
