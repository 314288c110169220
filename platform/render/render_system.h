#pragma once
// The render library's two systems of the frame:
//   WindowSystem: at frame step 1 pumps the window and takes the pointer sample into the PointerFeed (before
//     anything reads the pointer); at the end of the frame shows what was drawn.
//   RenderSystem: at step 1 forgets the last frame's 2D drawing; at step 9 gathers the frame's SceneFrame on
//     the CPU and, with a window, draws it.
// Headless runs touch no GPU and gather nothing here (a screenshot gathers the scene when it is taken).
#include "platform/render/render_device.h"
#include "platform/scene/engine_systems.h"

namespace platform {

class WindowSystem final : public IWindowSystem {
public:
    explicit WindowSystem(Engine& engine);
    bool PollEvents() override;
    void Present() override;

private:
    Engine& m_Engine;
    RenderDevice& m_Device;
};

class RenderSystem final : public ISceneRenderer {
public:
    explicit RenderSystem(Engine& engine);
    void BeginFrame() override;
    void RenderScene() override;

private:
    Engine& m_Engine;
    RenderDevice& m_Device;
};

}  // namespace platform
