#pragma once
// The errors of the ads and analytics layer. Each takes an optional message; the default is the layer's text.
#include <string>

#include "platform/core/errors.h"

namespace apps::exception {

#define APPS_DECLARE_ERROR(Name, Base, DefaultMessage)                          \
    class Name : public Base {                                                  \
    public:                                                                     \
        static constexpr const char* kDefaultMessage = DefaultMessage;          \
        explicit Name(const std::string& message = kDefaultMessage) : Base(message) {} \
        const char* Kind() const noexcept override { return #Name; }            \
    };

// A placement or key that is missing or empty.
APPS_DECLARE_ERROR(ArgumentEmptryOrNullException, platform::ArgumentException, "The argument is Emptry Or Null.")
// A list of loggers with a missing element.
APPS_DECLARE_ERROR(ArrayHasObjectNullException, platform::ArgumentNullException,
                   "One of objects in array has null value.")
APPS_DECLARE_ERROR(NonInitializedException, platform::Exception, "The object is not intialized, initialize first.")
// A second initialisation of something that initialises once.
APPS_DECLARE_ERROR(ReinitializedException, platform::Exception, "The Object is already intialized.")

#undef APPS_DECLARE_ERROR

}  // namespace apps::exception
