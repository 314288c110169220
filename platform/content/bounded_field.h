#pragma once
// Values with a valid range, for component fields that content sets: content outside the range fails to load
// with the file, the field and what was expected (the codecs are in bounded_field_codec.h).
#include <string>

#include "platform/core/math.h"

namespace platform {

struct PositiveNumber {
    static bool Accepts(float value) { return value > 0; }
    static const char* Expected() { return "a number greater than 0"; }
};
struct NonNegativeNumber {
    static bool Accepts(float value) { return value >= 0; }
    static const char* Expected() { return "a number of 0 or more"; }
};

// A number from Lowest to Highest, for rates and sizes that cost memory or work.
template <int Lowest, int Highest>
struct NumberFromTo {
    static bool Accepts(float value) { return value >= static_cast<float>(Lowest) && value <= static_cast<float>(Highest); }
    static const char* Expected() {
        static const std::string text = "a number from " + std::to_string(Lowest) + " to " + std::to_string(Highest);
        return text.c_str();
    }
};

template <class Rule>
class BoundedFloat {
public:
    BoundedFloat(float value = 0) : m_Value(value) {}
    operator float() const { return m_Value; }

private:
    float m_Value;
};

template <int Lowest, int Highest>
class BoundedInt {
public:
    static constexpr int kLowest = Lowest;
    static constexpr int kHighest = Highest;
    BoundedInt(int value = Lowest) : m_Value(value) {}
    operator int() const { return m_Value; }

private:
    int m_Value;
};

// A size: every axis 0 or more.
class NonNegativeVector3 {
public:
    NonNegativeVector3(const Vector3& value = Vector3(0)) : m_Value(value) {}
    operator const Vector3&() const { return m_Value; }
    const Vector3& value() const { return m_Value; }

private:
    Vector3 m_Value;
};

}  // namespace platform
