#include "platform/device/gl_api.h"

#include <string_view>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {
namespace {
#if defined(__EMSCRIPTEN__)
// WebGL names itself alike on every device; the renderer underneath is behind the debug-info extension.
EM_JS(int, WebGlRendererIsSoftware, (), {
    var gl = GL.currentContext && GL.currentContext.GLctx;
    if (!gl) return 0;
    var name = String(gl.getParameter(gl.RENDERER) || "");
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    if (info) name += " " + gl.getParameter(info.UNMASKED_RENDERER_WEBGL);
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
});
#endif
// Bumped each time a context is made; GPU copies remember the generation they were made under.
std::uint64_t s_ContextGeneration = 0;
}  // namespace

std::uint64_t CurrentGlContextGeneration() { return s_ContextGeneration; }
std::uint64_t NextGlContextGeneration() { return ++s_ContextGeneration; }

bool IsSoftwareRenderer() {
#if defined(__EMSCRIPTEN__)
    return WebGlRendererIsSoftware() != 0;
#else
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string_view name(renderer);
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
#endif
}

}  // namespace platform
