#pragma once
// OffscreenGlContext: an OpenGL 3.3 core context without any window or display, for screenshots of headless
// runs. EGL's surfaceless platform first (Mesa: llvmpipe on the CPU when there is no GPU), then the default
// EGL display with a small pbuffer. Drawing goes to framebuffer objects.
#include <memory>

namespace platform {

class OffscreenGlContext {
public:
    // Makes the context current. Throws NotSupportedException saying what failed.
    static std::unique_ptr<OffscreenGlContext> Create();
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    void MakeCurrent();

private:
    OffscreenGlContext() = default;
    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
};

}  // namespace platform
