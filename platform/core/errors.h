#pragma once
// The engine's error hierarchy. Every error carries the exact message the game quotes (possibly empty).
// The frame loop catches what escapes a callback, logs it with the component and callback named, and goes on.
#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message = "") : std::runtime_error(message) {}
    // The kind of error as a short name ("ArgumentNullException"), for log lines and tests.
    virtual const char* Kind() const noexcept { return "Exception"; }
};

#define GRIPLING_DECLARE_ERROR(Name, Base)                                            \
    class Name : public Base {                                                        \
    public:                                                                           \
        explicit Name(const std::string& message = "") : Base(message) {}             \
        const char* Kind() const noexcept override { return #Name; }                  \
    };

GRIPLING_DECLARE_ERROR(ArgumentException, Exception)
GRIPLING_DECLARE_ERROR(ArgumentNullException, ArgumentException)
GRIPLING_DECLARE_ERROR(ArgumentOutOfRangeException, ArgumentException)
GRIPLING_DECLARE_ERROR(IndexOutOfRangeException, Exception)
GRIPLING_DECLARE_ERROR(NullReferenceException, Exception)
GRIPLING_DECLARE_ERROR(InvalidOperationException, Exception)
GRIPLING_DECLARE_ERROR(NotSupportedException, Exception)
GRIPLING_DECLARE_ERROR(NotImplementedException, Exception)

// Bad authored content or save data: the message names the file, the JSON path and what was expected.
GRIPLING_DECLARE_ERROR(ContentError, Exception)
// A file or folder that cannot be read or written (permissions, a full disk, a folder in the way): the message
// names the file and the cause.
GRIPLING_DECLARE_ERROR(FileError, Exception)

// "Kind: message" for the engine's own errors, the message alone for others (log lines). An error thrown
// without a message says so, rather than ending the line in a bare colon.
inline std::string DescribeFailure(const std::exception& error) {
    const auto* kind = dynamic_cast<const Exception*>(&error);
    const std::string message = *error.what() ? error.what() : "(thrown without a message)";
    return kind ? std::string(kind->Kind()) + ": " + message : message;
}

}  // namespace platform
