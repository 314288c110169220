#pragma once
// RenderDevice: the GPU side of an engine, shared by the render and GUI systems: the window with its context,
// or (headless) an offscreen context made only when a screenshot asks for one, and the renderers made in that
// context. An engine service, so it outlives both systems.
#include <memory>

#include "platform/device/backend.h"
#include "platform/device/offscreen_gl_context.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/scene_renderer.h"

namespace platform {

class Engine;

class RenderDevice {
public:
    // Opens the window unless the engine runs headless (throws NotSupportedException when it cannot).
    explicit RenderDevice(Engine& engine);
    ~RenderDevice();

    static RenderDevice& Get();

    WindowBackend* Window() const { return m_Window.get(); }
    bool HasGpu() const { return m_Window || m_Offscreen; }
    // Makes the GPU usable and current: headless, the first call makes the offscreen context.
    void EnsureGpu();

    SceneRenderer& Scene() { return *m_Scene; }
    Renderer2D& Canvas() { return *m_Canvas; }

private:
    void MakeRenderers();

    std::unique_ptr<WindowBackend> m_Window;
    std::unique_ptr<OffscreenGlContext> m_Offscreen;
    std::unique_ptr<SceneRenderer> m_Scene;
    std::unique_ptr<Renderer2D> m_Canvas;
};

}  // namespace platform
