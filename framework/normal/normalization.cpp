#include "framework/normal/normalization.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/errors.h"

namespace Engine::Normal {
namespace {

// What a digit pattern asks for.
struct Pattern {
    int minimumWholeDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
};

Pattern ParsePattern(const std::string& format) {
    Pattern pattern;
    bool afterPoint = false;
    for (char c : format) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0' && !afterPoint) {
            ++pattern.minimumWholeDigits;
        } else if (c == '#' && !afterPoint) {
        } else if ((c == '0' || c == '#') && afterPoint) {
            // "0.0#": decimals up to the last '0' are always written.
            ++pattern.maximumDecimals;
            if (c == '0') pattern.minimumDecimals = pattern.maximumDecimals;
        } else {
            throw platform::ArgumentException("The number format \"" + format +
                                              "\" is not supported; use digit patterns such as \"0.0\" or \"0\".");
        }
    }
    return pattern;
}

// Adds one to the decimal digits in `digits` (a carry out of the first digit makes it one digit longer).
// Returns true when it grew.
bool Increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Keeps `keep` leading digits of `digits`, rounding half away from zero on the first digit dropped.
// `wholeDigits` (digits before the point) grows by one on a carry out.
void RoundDigits(std::string& digits, int keep, int& wholeDigits) {
    if (keep >= static_cast<int>(digits.size())) return;
    if (keep < 0) {
        digits.clear();
        return;
    }
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (!up) return;
    if (Increment(digits)) ++wholeDigits;
}

constexpr int kSignificantDigits = 7;

}  // namespace

std::string Normalization::FormatNumber(float value, const std::string& format) {
    const Pattern pattern = ParsePattern(format);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The exact decimal digits of the float (40 digits after the first hold every float exactly enough), then
    // the two roundings.
    const std::string scientific = fmt::format("{:.40e}", std::fabs(static_cast<double>(value)));
    const auto exponentAt = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, exponentAt - 2);
    int wholeDigits = std::atoi(scientific.c_str() + exponentAt + 1) + 1;
    if (value == 0.0f) {
        digits = "0";
        wholeDigits = 1;
    }
    RoundDigits(digits, kSignificantDigits, wholeDigits);
    RoundDigits(digits, wholeDigits + pattern.maximumDecimals, wholeDigits);

    const auto digitAt = [&](int position) {
        return position >= 0 && position < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(position)]
                                                                            : '0';
    };
    std::string whole;
    for (int position = 0; position < wholeDigits; ++position) whole += digitAt(position);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (static_cast<int>(whole.size()) < pattern.minimumWholeDigits)
        whole.insert(0, static_cast<std::size_t>(pattern.minimumWholeDigits) - whole.size(), '0');

    std::string decimals;
    for (int place = 0; place < pattern.maximumDecimals; ++place) decimals += digitAt(wholeDigits + place);
    while (static_cast<int>(decimals.size()) > pattern.minimumDecimals && decimals.back() == '0') decimals.pop_back();

    std::string text = decimals.empty() ? whole : whole + "." + decimals;
    const bool nonZero = text.find_first_of("123456789") != std::string::npos;
    if (value < 0 && nonZero) text.insert(0, "-");
    return text;
}

std::string Normalization::NormalizeScore(float Score, const std::string& format) {
    struct Step {
        float threshold;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {{1e12f, "T"}, {1e9f, "B"}, {1e6f, "M"}, {1000.0f, "K"}};
    for (const Step& step : kSteps)
        if (Score >= step.threshold) return FormatNumber(Score / step.threshold, format) + step.suffix;
    return FormatNumber(Score, "0");
}

}  // namespace Engine::Normal
