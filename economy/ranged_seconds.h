#pragma once
// RangedSeconds<Range>: a number of seconds that content must set within Range's bounds (the editor's slider):
// a value outside fails to load with the file, the field and the range.
#include <string>

#include "platform/content/field_codec.h"
#include "platform/content/load_context.h"

namespace Main::UI::Coin {

template <class Range>
class RangedSeconds {
public:
    RangedSeconds(float seconds) : m_Seconds(seconds) {}
    operator float() const { return m_Seconds; }

private:
    float m_Seconds;
};

// How long a count-up takes, and the time between its steps.
struct CountingTimeRange {
    static constexpr float kLowest = 0.1f;
    static constexpr float kHighest = 10.0f;
    static constexpr const char* kExpected = "a number of seconds from 0.1 to 10";
};
struct CountingStepRange {
    static constexpr float kLowest = 0.03f;
    static constexpr float kHighest = 0.4f;
    static constexpr const char* kExpected = "a number of seconds from 0.03 to 0.4";
};

}  // namespace Main::UI::Coin

template <class Range>
struct platform::FieldCodec<Main::UI::Coin::RangedSeconds<Range>> {
    static void Read(const Json& json, Main::UI::Coin::RangedSeconds<Range>& value, LoadContext& context) {
        float raw = 0;
        FieldCodec<float>::Read(json, raw, context);
        if (raw < Range::kLowest || raw > Range::kHighest)
            context.Expected(Range::kExpected, json);
        value = raw;
    }
    static Json Write(const Main::UI::Coin::RangedSeconds<Range>& value, SaveContext&) {
        return static_cast<float>(value);
    }
};
