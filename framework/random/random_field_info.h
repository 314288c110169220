#pragma once

namespace Engine::Random {

// A range of whole numbers [min, max).
class RandomFieldInfo {
public:
    RandomFieldInfo(int min, int max) : m_Min(min), m_Max(max) {}
    int min() const { return m_Min; }
    int max() const { return m_Max; }

    // An integer uniformly from [min, max); min when min equals max.
    int GetRandomValue() const;

private:
    int m_Min;
    int m_Max;
};

}  // namespace Engine::Random
