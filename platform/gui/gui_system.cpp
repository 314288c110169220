#include "platform/gui/gui_system.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>
#if !defined(GRIPLING_WEB)
#include <imgui_impl_sdl.h>
#endif

#include <algorithm>
#include <array>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/true_type_font.h"
#include "platform/device/gl_api.h"
#if !defined(GRIPLING_WEB)
#include "platform/device/sdl_window_backend.h"
#endif
#include "platform/scene/engine.h"

namespace platform {
namespace {

// Glyphs are rasterised once per process at these sizes and shared by every engine's GUI context; text is drawn
// from the nearest size at or above the one asked for, scaled.
constexpr std::array<float, 7> kFontSizes = {13, 18, 24, 32, 44, 60, 80};

ImFontAtlas& SharedFontAtlas() {
    static ImFontAtlas* atlas = [] {
        auto* made = new ImFontAtlas();  // lives for the process: contexts of later engines share it
        // Every size reads the bytes of the default font, loaded once for the process, instead of a copy of
        // the file each (seven in all, 2 MB); they stay, so the atlas can be built again (ReleaseAtlasPixels).
        static const std::shared_ptr<Font> font = Font::Default();
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        if (const auto* trueType = dynamic_cast<const TrueTypeFont*>(font.get())) {
            auto* bytes = const_cast<unsigned char*>(trueType->FileBytes().data());  // only ever read
            const int byteCount = static_cast<int>(trueType->FileBytes().size());
            config.FontDataOwnedByAtlas = false;
            for (float size : kFontSizes) {
                made->AddFontFromMemoryTTF(bytes, byteCount, size, &config);
                // The atlas copies even bytes it does not own; its copy goes, and it reads ours.
                ImFontConfig& added = made->ConfigData.back();
                if (added.FontData != bytes && added.FontDataOwnedByAtlas) IM_FREE(added.FontData);
                added.FontData = bytes;
                added.FontDataOwnedByAtlas = false;
            }
        } else {
            for (float size : kFontSizes) made->AddFontFromFileTTF(font->File().string().c_str(), size, &config);
        }
        made->Build();
        return made;
    }();
    return *atlas;
}

// A run without a window draws the GUI only for a screenshot, if at all: the atlas's alpha (2 MB) is let go, and
// the first upload builds it again, to the same glyphs at the same places.
void ReleaseAtlasPixels() {
    ImFontAtlas& atlas = SharedFontAtlas();
    if (atlas.Locked || !atlas.TexPixelsAlpha8) return;
    IM_FREE(atlas.TexPixelsAlpha8);
    atlas.TexPixelsAlpha8 = nullptr;
}

// Makes the GUI's GPU objects in the current context if needed (the font texture, uploaded from the atlas's
// RGBA copy). That copy, four bytes a texel beside the atlas's one-byte alpha, is then only memory: it is let go,
// and the next context that uploads the atlas makes it again from the alpha.
void NewGpuFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImFontAtlas& atlas = SharedFontAtlas();
    if (atlas.TexPixelsRGBA32 && atlas.TexPixelsAlpha8) {
        IM_FREE(atlas.TexPixelsRGBA32);
        atlas.TexPixelsRGBA32 = nullptr;
    }
}

// Draws a pass unless it holds nothing: the backend saves and restores the GL state around every pass it draws,
// and in a browser each of those state questions waits for the GPU to finish what it was given (about twenty
// of them, most of a frame on a phone's or a CPU's WebGL).
void RenderDrawData(ImDrawData* drawData) {
    if (drawData && drawData->TotalVtxCount > 0) ImGui_ImplOpenGL3_RenderDrawData(drawData);
}

// The GUI's shaders use the same language version as ours (shader_program.cpp).
#if defined(GRIPLING_GLES)
constexpr const char* kGuiShaderVersion = "#version 300 es";
#else
constexpr const char* kGuiShaderVersion = "#version 330 core";
#endif

constexpr ImGuiWindowFlags kScreenWindowFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

// Restores the previous GUI context on scope exit (engines made one after another in tests).
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : m_Previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(m_Previous); }

private:
    ImGuiContext* m_Previous;
};

}  // namespace

GuiSystem::GuiSystem(Engine& engine) : m_Engine(engine), m_Device(engine.Service<RenderDevice>()) {
    m_Context = ImGui::CreateContext(&SharedFontAtlas());
    ContextScope scope(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::GetStyle().WindowPadding = ImVec2(0, 0);
    ImGui::GetStyle().WindowBorderSize = 0;
    // The desktop's window events reach the GUI's SDL backend too; the browser's GUI needs none (it reads the
    // engine's pointer below, like every other consumer).
#if !defined(GRIPLING_WEB)
    if (auto* window = dynamic_cast<SdlWindowBackend*>(m_Device.Window())) {
        ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window->NativeWindow()), window->NativeGlContext());
        m_PlatformBackend = true;
        window->SetEventObserver([context = m_Context](const void* event) {
            ContextScope eventScope(context);
            ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(event));
        });
    }
#endif
    // A first pass with no elements, so the screen-sized GUI window exists before the first real frame and a
    // press in the very first frame reaches its buttons.
    RunPass();
    m_HasPass = false;
    if (!m_Device.Window()) ReleaseAtlasPixels();
}

GuiSystem::~GuiSystem() {
    {
        ContextScope scope(m_Context);
        if (m_RendererBackend) {
            m_Device.EnsureGpu();
            ImGui_ImplOpenGL3_Shutdown();
        }
#if !defined(GRIPLING_WEB)
        if (m_PlatformBackend) {
            if (auto* window = dynamic_cast<SdlWindowBackend*>(m_Device.Window())) window->SetEventObserver(nullptr);
            ImGui_ImplSDL2_Shutdown();
        }
#endif
    }
    ImGui::DestroyContext(m_Context);
}

void GuiSystem::EnsureGpuBackend() {
    if (m_RendererBackend) return;
    ImGui_ImplOpenGL3_Init(kGuiShaderVersion);
    m_RendererBackend = true;
}

ImFont* GuiSystem::FontFor(float size) const {
    ImFontAtlas& atlas = SharedFontAtlas();
    for (int i = 0; i < atlas.Fonts.Size; ++i)
        if (atlas.Fonts[i]->FontSize >= size) return atlas.Fonts[i];
    return atlas.Fonts.back();
}

unsigned int GuiSystem::ElementId(std::string_view text, const Rect& position) {
    const float corners[4] = {position.x, position.y, position.width, position.height};
    ImGuiID id = ImHashData(corners, sizeof corners);
    if (!text.empty()) id = ImHashStr(text.data(), text.size(), id);  // a size of 0 would mean "up to a NUL"
    for (ImGuiID repeat = 1; id == 0 || !m_PassIds.insert(id).second; ++repeat) id = ImHashData(&repeat, sizeof repeat, id);
    return id;
}

void GuiSystem::RunPass() {
    ContextScope scope(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    const bool drawing = m_Device.Window() != nullptr;
    if (drawing) {
        EnsureGpuBackend();
        NewGpuFrame();
#if !defined(GRIPLING_WEB)
        ImGui_ImplSDL2_NewFrame();
#endif
    }
    // The GUI works in pixels of the screen, with the engine's pointer (y flipped to count from the top).
    const float width = static_cast<float>(std::max(Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    io.DisplaySize = ImVec2(width, height);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    const RawPointerState& pointer = m_Engine.Service<PointerFeed>().Current();
    io.MousePos = ImVec2(pointer.position.x, height - pointer.position.y);
    io.MouseDown[0] = pointer.primaryDown;
    for (int button = 1; button < 5; ++button) io.MouseDown[button] = false;

    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##screen", nullptr, kScreenWindowFlags);
    m_PassIds.clear();
    s_ActivePass = this;
    try {
        m_Engine.InvokeOnGUI();
    } catch (...) {
        s_ActivePass = nullptr;
        ImGui::End();
        ImGui::EndFrame();
        throw;
    }
    s_ActivePass = nullptr;
    ImGui::End();
    ImGui::Render();
    m_HasPass = true;
    if (drawing) RenderDrawData(ImGui::GetDrawData());
}

void GuiSystem::DrawOverlays() {
    if (m_Device.Window()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_Device.Canvas().Draw(m_Engine.Service<DrawList2D>().Commands(), Screen::Width(), Screen::Height());
    }
    RunPass();
}

void GuiSystem::DrawLastPass() {
    if (!m_HasPass) return;
    ContextScope scope(m_Context);
    EnsureGpuBackend();
    NewGpuFrame();
    // The pass was recorded before this context had the font texture: point its commands at it now (the
    // font atlas is the only texture the GUI draws with).
    ImDrawData* drawData = ImGui::GetDrawData();
    if (!drawData) return;
    const ImTextureID fontTexture = ImGui::GetIO().Fonts->TexID;
    for (int list = 0; list < drawData->CmdListsCount; ++list)
        for (ImDrawCmd& command : drawData->CmdLists[list]->CmdBuffer) command.TextureId = fontTexture;
    RenderDrawData(drawData);
}

}  // namespace platform
