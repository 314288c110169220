#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void AssertionFailed(const char* expression, const char* message, const char* file, int line) {
    // Straight to stderr: the log may be what is broken.
    std::fprintf(stderr, "internal error: %s:%d: assertion '%s' failed%s%s\n", file, line, expression,
                 message ? ": " : "", message ? message : "");
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform::detail
