/*
 * Owns the GL context, from a window or made offscreen on demand, and the two renderers that live
 * in it. With a window the renderers exist once the constructor returns; headless they exist only
 * after EnsureGpu, so Scene and Canvas must not be called before it.
 */
#include "platform/render/render_device.h"

#include "platform/core/screen.h"
#include "platform/scene/engine.h"

namespace platform {

RenderDevice::RenderDevice(Engine& engine) {
    const EngineOptions& options = engine.Options();
    if (options.headless) return;
    m_Window = CreateDefaultWindowBackend();
    WindowBackend::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    m_Window->Open(window);
    // Read back after opening, since the drawable size in pixels can differ from the window size
    // asked for.
    Screen::SetSize(m_Window->DrawableWidth(), m_Window->DrawableHeight());
    MakeRenderers();
}

RenderDevice::~RenderDevice() {
    // Renderers release their GL objects while their context is still alive.
    if (m_Offscreen) m_Offscreen->MakeCurrent();
    m_Canvas.reset();
    m_Scene.reset();
    m_Offscreen.reset();
    m_Window.reset();
}

RenderDevice& RenderDevice::Get() { return Engine::Current().Service<RenderDevice>(); }

void RenderDevice::MakeRenderers() {
    m_Scene = std::make_unique<SceneRenderer>();
    m_Canvas = std::make_unique<Renderer2D>();
}

void RenderDevice::EnsureGpu() {
    if (m_Window) return;
    if (!m_Offscreen) {
        m_Offscreen = OffscreenGlContext::Create();
        MakeRenderers();
        return;
    }
    m_Offscreen->MakeCurrent();
}

}  // namespace platform
