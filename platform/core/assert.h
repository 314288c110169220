#pragma once
// Internal asserts: invariants that only a bug in our own code can break (a broken index, a count gone
// negative). They stay in release builds, because each is a comparison and a branch; a failure logs the
// expression and its place and aborts, so the fault is found where it happened and not three frames later.
// Misuse of an API and bad content are not asserts: those throw the engine's errors (errors.h) with a message
// that says how to fix them.
//
//   GRIPLING_ASSERT(index < m_Slots.size());
//   GRIPLING_ASSERT_MESSAGE(depth >= 0, "phase depth went negative");

namespace platform::detail {
[[noreturn]] void AssertionFailed(const char* expression, const char* message, const char* file, int line);
}  // namespace platform::detail

#define GRIPLING_ASSERT_MESSAGE(condition, message)                                                         \
    do {                                                                                                    \
        if (!(condition)) [[unlikely]]                                                                      \
            ::platform::detail::AssertionFailed(#condition, message, __FILE__, __LINE__);                   \
    } while (false)

#define GRIPLING_ASSERT(condition) GRIPLING_ASSERT_MESSAGE(condition, nullptr)
