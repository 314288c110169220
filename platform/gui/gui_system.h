#pragma once
// GuiSystem: the engine system that ends each frame's drawing (last of frame step 9):
// the 2D commands of the frame, then one immediate-mode GUI pass (Engine::InvokeOnGUI) with the frame's pointer.
// It owns the engine's GUI context (Dear ImGui) and skin.
#include <unordered_set>

#include "platform/gui/gui.h"
#include "platform/render/render_device.h"
#include "platform/scene/engine_systems.h"

struct ImGuiContext;
struct ImFont;

namespace platform {

class GuiSystem final : public IGuiSystem {
public:
    explicit GuiSystem(Engine& engine);
    ~GuiSystem() override;
    void DrawOverlays() override;

    // The system whose pass is running, or nullptr outside passes.
    static GuiSystem* ActivePass() { return s_ActivePass; }

    GUISkin& Skin() { return m_Skin; }
    // The element's identity for this pass (text and rectangle; repeats in one pass are told apart by order).
    unsigned int ElementId(std::string_view text, const Rect& position);
    // The font to draw `size` pixels with (the smallest prepared size at least as large).
    ImFont* FontFor(float size) const;

    // Draws the GUI of the latest pass into the bound framebuffer (screenshots); no-op before the first pass.
    void DrawLastPass() override;

private:
    void EnsureGpuBackend();
    void RunPass();

    Engine& m_Engine;
    RenderDevice& m_Device;
    ImGuiContext* m_Context = nullptr;
    bool m_PlatformBackend = false;  // the SDL side (window only)
    bool m_RendererBackend = false;  // the OpenGL side, in the device's context
    bool m_HasPass = false;
    GUISkin m_Skin;
    std::unordered_set<unsigned int> m_PassIds;

    static inline GuiSystem* s_ActivePass = nullptr;
};

}  // namespace platform
