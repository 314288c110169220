/*
 * Weighted picks are split into a random draw and a lookup that depends only on its arguments, so
 * a given draw always gives the same result.
 */
#include "framework/random/intelligent_random.h"

namespace Engine::Random {

int IntelligentRandom::CustomRandom(const std::vector<DataRandom>& dataRandoms) {
    const int draw = platform::Random::Range(0, 100);
    return WeightedPick(dataRandoms, draw);
}

int IntelligentRandom::WeightedPick(const std::vector<DataRandom>& dataRandoms, int draw) {
    if (dataRandoms.empty()) throw platform::ArgumentException(kBadPercents);
    const float r = static_cast<float>(draw);
    float sum = 0.0f;
    for (const DataRandom& entry : dataRandoms) {
        // With percents 30 and 70, a draw of 30 fails 30 < 0 + 30, then meets 30 <= 30 < 100 and
        // takes the second entry.
        if (sum <= r && r < sum + entry.percent()) return entry.value();
        sum += entry.percent();
    }
    if (sum == 100.0f) return 0;
    throw platform::ArgumentException(kBadPercents);
}

int IntelligentRandom::GetRandomWithField(const std::vector<RandomFieldInfo>& fieldInfos) {
    // For an empty list the range is (0, 0) and the index 0, which the check below rejects since 0
    // >= 0.
    const int index = platform::Random::Range(0, static_cast<int>(fieldInfos.size()));
    if (index < 0 || static_cast<std::size_t>(index) >= fieldInfos.size())
        throw platform::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
    return fieldInfos[static_cast<std::size_t>(index)].GetRandomValue();
}

float IntelligentRandom::RandomParabola(float value) { return (platform::Random::Value() - 0.5f) * 2.0f * value; }

}  // namespace Engine::Random
