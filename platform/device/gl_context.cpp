#include "platform/device/gl_api.h"

#include <string_view>

namespace platform {
namespace {
// Bumped each time a context is made; GPU copies remember the generation they were made under.
std::uint64_t s_ContextGeneration = 0;
}  // namespace

std::uint64_t CurrentGlContextGeneration() { return s_ContextGeneration; }
std::uint64_t NextGlContextGeneration() { return ++s_ContextGeneration; }

bool IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string_view name(renderer);
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
}

}  // namespace platform
