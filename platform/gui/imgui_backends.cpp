// The GUI library's SDL2 (desktop only) and OpenGL3 backends, compiled from the sources its package ships. The OpenGL side
// calls GL through our prototypes (gl_api.h) instead of its own loader, like the rest of the renderer.
#include "platform/device/gl_api.h"

#if defined(GRIPLING_GLES)
#define IMGUI_IMPL_OPENGL_ES3
#else
#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#endif
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-function-type"
#include "imgui_impl_opengl3.cpp"
#if !defined(GRIPLING_WEB)
#include "imgui_impl_sdl.cpp"
#endif
#pragma GCC diagnostic pop
