#pragma once
// The framework's own error types, with the default messages callers and tests rely on.
#include <string>

#include "platform/core/errors.h"

namespace Engine::Exceptions {

// A looked-up object (a singleton's instance) does not exist.
class ObjectNotFoundException : public platform::Exception {
public:
    explicit ObjectNotFoundException(const std::string& message = "The object is not found...")
        : platform::Exception(message) {}
    const char* Kind() const noexcept override { return "ObjectNotFoundException"; }
};

// An object was used before it was initialised.
class NonInitializeException : public platform::Exception {
public:
    explicit NonInitializeException(const std::string& message = "The object is not initialized...")
        : platform::Exception(message) {}
    const char* Kind() const noexcept override { return "NonInitializeException"; }
};

}  // namespace Engine::Exceptions
