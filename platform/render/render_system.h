#pragma once
// RenderSystem: the engine system of the window and the 3D scene.
//   PollInput (frame step 1, first of all systems): clears the 2D list, pumps the window, takes the pointer
//     sample into the PointerFeed.
//   Render (step 9, first): gathers the frame's SceneFrame on the CPU and, with a window, draws it.
//   EndFrame: shows the frame.
// Headless runs touch no GPU and gather nothing here (a screenshot gathers the scene when it is taken).
#include "platform/render/render_device.h"
#include "platform/scene/engine_system.h"

namespace platform {

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    int Order() const override { return kWindowSystemOrder; }
    bool PollInput() override;
    void Render() override;
    void EndFrame() override;

private:
    Engine& m_Engine;
    RenderDevice& m_Device;
};

}  // namespace platform
