/*
 * Builds an OpenGL 3.3 core context through EGL with no window behind it. OpenDisplay settles
 * which kind of display is in use, and that choice steers the rest of Create: a surfaceless
 * display needs neither a pbuffer nor, with the right extension, a configuration, while the
 * default display needs both. Create hands its handles to the object, makes the context current
 * and then advances the context generation. The destructor unbinds the context before it frees the
 * surface and the context.
 */
#include "platform/device/offscreen_gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include <string>

#include "platform/core/errors.h"
#include "platform/device/gl_api.h"

namespace platform {
namespace {

// Extension lists are separated by spaces, so both sides are padded to match whole names only:
// "EGL_KHR_image" is not found inside "EGL_KHR_image_base". A null list counts as having no
// extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

EGLDisplay OpenDisplay(bool& surfaceless) {
    // Asked without a display, EGL lists its client extensions, which tell what kinds of display
    // can be opened. The answer is null where EGL has no such list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // A function pointer alone does not prove that the platform is supported, so the extension
    // must be listed too. If this display fails to initialise, the default one below is tried.
    if (getPlatformDisplay && HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) {
            surfaceless = true;
            return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) {
        surfaceless = false;
        return display;
    }
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create() {
    bool surfaceless = false;
    EGLDisplay display = OpenDisplay(surfaceless);
    if (display == EGL_NO_DISPLAY)
        throw NotSupportedException("offscreen rendering: no EGL display (install libegl-mesa0 / mesa)");
    if (!eglBindAPI(EGL_OPENGL_API)) throw NotSupportedException("offscreen rendering: EGL has no desktop OpenGL");

    // A surface type of 0 asks for no surface support at all, so it rules out no configuration;
    // the pbuffer path must ask for pbuffer support.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,    surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,        8,
                                       EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    // Starts at 0 so that a failed eglChooseConfig also reads as no configuration.
    EGLint configCount = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    const bool noConfig = configCount == 0;
    // Going on without a configuration works only when no surface is needed, since
    // eglCreatePbufferSurface below takes one.
    if (noConfig && !(surfaceless && HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")))
        throw NotSupportedException("offscreen rendering: no EGL configuration for OpenGL");

    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,       3,
                                        EGL_CONTEXT_MINOR_VERSION,       3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context =
        eglCreateContext(display, noConfig ? EGL_NO_CONFIG_KHR : config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        throw NotSupportedException(
            fmt::format("offscreen rendering: no OpenGL 3.3 core context (EGL error 0x{:x})", eglGetError()));

    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            // No object owns the context yet, so it is destroyed by hand before the throw.
            eglDestroyContext(display, context);
            throw NotSupportedException("offscreen rendering: cannot make an EGL pbuffer");
        }
    }
    // From here the object owns the context and surface: if MakeCurrent throws, its destructor
    // frees them. The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<OffscreenGlContext> result(new OffscreenGlContext());
    result->m_Display = display;
    result->m_Context = context;
    result->m_Surface = surface;
    result->MakeCurrent();
    NextGlContextGeneration();
    return result;
}

void OffscreenGlContext::MakeCurrent() {
    if (!eglMakeCurrent(static_cast<EGLDisplay>(m_Display), static_cast<EGLSurface>(m_Surface),
                        static_cast<EGLSurface>(m_Surface), static_cast<EGLContext>(m_Context)))
        throw NotSupportedException(fmt::format("offscreen rendering: cannot make the context current (EGL error 0x{:x})",
                                                eglGetError()));
}

OffscreenGlContext::~OffscreenGlContext() {
    auto display = static_cast<EGLDisplay>(m_Display);
    // EGL puts off destroying a context or surface that is still current, so they are released
    // first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Surface) eglDestroySurface(display, static_cast<EGLSurface>(m_Surface));
    if (m_Context) eglDestroyContext(display, static_cast<EGLContext>(m_Context));
    // The display stays initialised: EGL displays are process-wide and cheap to keep.
}

}  // namespace platform
