#include "platform/render/render_system.h"

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/gl_api.h"
#include "platform/render/scene_frame.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

[[maybe_unused]] const bool s_Registered =
    RegisterEngineSystem([](Engine& engine) { return std::make_unique<RenderSystem>(engine); });

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : m_Engine(engine), m_Device(engine.Service<RenderDevice>()) {}

bool RenderSystem::PollInput() {
    m_Engine.Service<DrawList2D>().Clear();
    bool keepRunning = true;
    std::optional<RawPointerState> device;
    if (WindowBackend* window = m_Device.Window()) {
        keepRunning = window->PumpEvents();
        Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
        device = window->TakePointerSample();
    }
    m_Engine.Service<PointerFeed>().Sample(Time::FrameCount(), device);
    return keepRunning;
}

void RenderSystem::Render() {
    if (!m_Device.Window()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Device.Scene().Draw(CollectSceneFrame(Screen::Width(), Screen::Height()));
}

void RenderSystem::EndFrame() {
    if (WindowBackend* window = m_Device.Window()) window->SwapBuffers();
}

}  // namespace platform
