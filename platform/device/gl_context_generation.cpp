#include "platform/device/gl_api.h"

namespace platform {
namespace {
// Bumped each time a context is made; GPU copies remember the generation they were made under.
std::uint64_t s_ContextGeneration = 0;
}  // namespace

std::uint64_t CurrentGlContextGeneration() { return s_ContextGeneration; }
std::uint64_t NextGlContextGeneration() { return ++s_ContextGeneration; }

}  // namespace platform
