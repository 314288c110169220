/*
 * Formats a float through fmt, after handling NaN and the infinities itself because fmt spells
 * them in lower case.
 */
#include "apps/number_text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace apps {

std::string NumberText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = fmt::format("{}", value);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

}  // namespace apps
