#pragma once

namespace Engine::Random {

// One weighted choice: `value` is picked with a chance of `percent` in 100.
class DataRandom {
public:
    DataRandom(int value, float percent) : m_Value(value), m_Percent(percent) {}
    int value() const { return m_Value; }
    float percent() const { return m_Percent; }

private:
    int m_Value;
    float m_Percent;
};

}  // namespace Engine::Random
