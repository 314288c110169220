#pragma once
// Content names of enum values (optional): without them an enum field reads and writes its integer.
// Give them where the enum is declared, at global scope, so every reader of the field sees them:
//   GRIPLING_ENUM_NAMES(Legs::LegType, {Legs::LegType::LeftHand, "LeftHand"}, ...)
#include <utility>

namespace platform {

template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

}  // namespace platform

#define GRIPLING_ENUM_NAMES(Enum, ...)                                                         \
    template <>                                                                                \
    struct platform::EnumNames<Enum> {                                                         \
        static constexpr bool defined = true;                                                  \
        static constexpr std::pair<Enum, const char*> values[] = {__VA_ARGS__};                \
    };
