#pragma once
// The ranges of a counting coin display's timing fields (the editor's sliders): BoundedFloat<Rule>
// (platform/content/bounded_field.h), so a value outside fails to load with the file, the field and the range.
#include "platform/content/bounded_field.h"

namespace Main::UI::Coin {

// How long a count-up takes.
struct CountingTimeRange {
    static bool Accepts(float seconds) { return seconds >= 0.1f && seconds <= 10.0f; }
    static const char* Expected() { return "a number of seconds from 0.1 to 10"; }
};
// The time between its steps.
struct CountingStepRange {
    static bool Accepts(float seconds) { return seconds >= 0.03f && seconds <= 0.4f; }
    static const char* Expected() { return "a number of seconds from 0.03 to 0.4"; }
};

}  // namespace Main::UI::Coin
