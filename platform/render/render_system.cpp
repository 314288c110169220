/*
 * Ties the engine's frame to the render device: window events and pointer input come in, the scene
 * is drawn to the window and the result is shown. Without a window, drawing and swapping are
 * skipped, but the pointer feed is still sampled.
 */
#include "platform/render/render_system.h"

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/device/gl_api.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/scene_frame.h"
#include "platform/scene/engine.h"

namespace platform {

WindowSystem::WindowSystem(Engine& engine) : m_Engine(engine), m_Device(engine.Service<RenderDevice>()) {}

bool WindowSystem::PollEvents() {
    bool keepRunning = true;
    std::optional<RawPointerState> device;
    if (WindowBackend* window = m_Device.Window()) {
        keepRunning = window->PumpEvents();
        // Read again at each poll, so a resized window reaches RenderScene through Screen.
        Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
        device = window->TakePointerSample();
    }
    // Headless, `device` stays empty and the feed is still told the frame number.
    m_Engine.Service<PointerFeed>().Sample(Time::FrameCount(), device);
    return keepRunning;
}

void WindowSystem::Present() {
    if (WindowBackend* window = m_Device.Window()) window->SwapBuffers();
}

RenderSystem::RenderSystem(Engine& engine) : m_Engine(engine), m_Device(engine.Service<RenderDevice>()) {}

void RenderSystem::BeginFrame() { m_Engine.Service<DrawList2D>().Clear(); }

void RenderSystem::RenderScene() {
    if (!m_Device.Window()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Bodies and ropes as they are between the last two physics steps (smooth at any frame rate).
    const BetweenStepsScope between(*m_Engine.Systems().physics, m_Engine.FixedStepBlend());
    // Must be collected while `between` is alive, or the poses would not be the blended ones.
    m_Device.Scene().Draw(CollectSceneFrame(Screen::Width(), Screen::Height()));
}

}  // namespace platform
