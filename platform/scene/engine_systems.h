#pragma once
// The systems the frame calls by name (Engine::Frame): the window, the pointer recorder, the UI, physics, tweens,
// the scene renderer, the immediate-mode GUI and audio. Each lives in the library that owns it and is made by that
// library's registration function (EngineSetup below). An engine made without the library (a test of the scene
// layer alone) gets the base class itself, whose steps do nothing, so the frame reads the same in every build.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class Scene;

// Frame step 1 and the end of the frame: the device's window and pointer (platform/render).
class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;
    // Handles the window's events and samples the pointer for this frame. False once the user closed the window.
    virtual bool PollEvents() { return true; }
    // Shows the frame that was drawn.
    virtual void Present() {}
};

// Frame step 1, after the pointer is sampled: writes the sample down while a recording runs (platform/input).
class IPointerRecorder {
public:
    virtual ~IPointerRecorder() = default;
    virtual void RecordSample() {}
};

// The UI canvases (platform/ui).
class IUiSystem {
public:
    virtual ~IUiSystem() = default;
    // Step 1: lays out every canvas, so the frame's callbacks see the rectangles as they are drawn.
    virtual void LayoutCanvases() {}
    // Step 7: hands the pointer to buttons (clicks run here).
    virtual void HandlePointer() {}
    // Step 9: records every root canvas's drawing.
    virtual void RecordCanvases() {}
};

// Step 4, after the fixed-step callbacks (platform/physics).
class IPhysicsSystem {
public:
    virtual ~IPhysicsSystem() = default;
    // One step of every loaded scene's world.
    virtual void Step(float /*seconds*/) {}
    // The contact callbacks of that step (enter, stay, exit).
    virtual void DeliverContacts() {}
    // For drawing (step 9, and screenshots): bodies and ropes are shown `blend` of the way from the state
    // before the latest step to the state after it, so a 50 Hz simulation moves evenly at any frame rate;
    // ShowSimulated puts every transform back exactly as the simulation left it. Nothing else runs between.
    virtual void ShowBetweenSteps(float /*blend*/) {}
    virtual void ShowSimulated() {}
};

// While it lives, the engine's bodies and ropes are shown between their last two physics states (see above).
class BetweenStepsScope {
public:
    BetweenStepsScope(IPhysicsSystem& physics, float blend) : m_Physics(physics) { m_Physics.ShowBetweenSteps(blend); }
    ~BetweenStepsScope() { m_Physics.ShowSimulated(); }
    BetweenStepsScope(const BetweenStepsScope&) = delete;
    BetweenStepsScope& operator=(const BetweenStepsScope&) = delete;

private:
    IPhysicsSystem& m_Physics;
};

// Step 7 (platform/tween).
class ITweenSystem {
public:
    virtual ~ITweenSystem() = default;
    virtual void Advance(double /*seconds*/) {}
};

// Step 1 and step 9 (platform/render).
class ISceneRenderer {
public:
    virtual ~ISceneRenderer() = default;
    // Step 1: forgets the last frame's 2D drawing.
    virtual void BeginFrame() {}
    // Step 9: draws the 3D scene (with a window; headless runs draw only for screenshots).
    virtual void RenderScene() {}
};

// Step 9, last of the drawing (platform/gui).
class IGuiSystem {
public:
    virtual ~IGuiSystem() = default;
    // Draws the frame's 2D commands, then runs one immediate-mode GUI pass (OnGUI).
    virtual void DrawOverlays() {}
    // Draws the latest pass again into the bound framebuffer (screenshots).
    virtual void DrawLastPass() {}
};

// The end of the frame, after destruction and before the frame is shown (platform/audio).
class IAudioSystem {
public:
    virtual ~IAudioSystem() = default;
    // Hands the frame's sound commands to the mixer together; headless, mixes exactly this frame's samples.
    virtual void Mix() {}
};

// What the libraries' registration functions give an engine: a maker for each system they own, the scene loader
// and the hooks run once after the engine's first scene has loaded.
struct EngineSetup {
    template <class System>
    using Maker = std::function<std::unique_ptr<System>(Engine&)>;

    Maker<IWindowSystem> window;
    Maker<IPointerRecorder> pointerRecorder;
    Maker<IUiSystem> ui;
    Maker<IPhysicsSystem> physics;
    Maker<ITweenSystem> tweens;
    Maker<ISceneRenderer> renderer;
    Maker<IGuiSystem> gui;
    Maker<IAudioSystem> audio;

    // Fills a scene from content (platform/content).
    std::function<void(Scene&, const std::string& name)> sceneLoader;
    std::vector<std::function<void()>> startupHooks;
};

// An engine's systems, made in this order and released in the reverse; none is ever null.
struct EngineSystems {
    std::unique_ptr<IWindowSystem> window;
    std::unique_ptr<ISceneRenderer> renderer;
    std::unique_ptr<IGuiSystem> gui;
    std::unique_ptr<IPointerRecorder> pointerRecorder;
    std::unique_ptr<IUiSystem> ui;
    std::unique_ptr<IPhysicsSystem> physics;
    std::unique_ptr<ITweenSystem> tweens;
    std::unique_ptr<IAudioSystem> audio;
};

}  // namespace platform
