#pragma once
// Normalization: counts shortened for display (coins): 1234 -> "1.2K", 1500000 -> "1.5M", 999 -> "999".
#include <string>

namespace Engine::Normal {

class Normalization {
public:
    Normalization() = delete;

    // From 10^12 the count is divided by 10^12 with the suffix "T", from 10^9 by 10^9 with "B", from 10^6 by
    // 10^6 with "M", from 1000 by 1000 with "K" (thresholds compared in single precision, the suffix chosen
    // before rounding, so 999950 gives "1000.0K"). A suffixed value is written with `format`; a smaller count
    // as a whole number (pattern "0") without a suffix.
    static std::string NormalizeScore(float Score, const std::string& format);

    // Writes `value` with a digit pattern: '0' is a digit always written, '#' one written only when it is not a
    // trailing zero, and one optional '.' separates the whole part from the decimals. "0.0" (one decimal) and
    // "0" (a whole number) are the patterns in use; anything else with other characters is an argument error.
    // The value is first rounded to 7 significant digits (what a float holds), then to the pattern's decimals,
    // both times half away from zero: 0.25 -> "0.3", 1.15 -> "1.2", -2.5 -> "-3" (with "0"). Zero is never
    // written with a minus sign. Infinity and NaN are written as "Infinity", "-Infinity" and "NaN".
    static std::string FormatNumber(float value, const std::string& format);
};

}  // namespace Engine::Normal
