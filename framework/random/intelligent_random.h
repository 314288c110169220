#pragma once
// IntelligentRandom: weighted and non-repeating random picks from the engine's one seeded random source.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "framework/random/data_random.h"
#include "framework/random/random_field_info.h"
#include "platform/core/errors.h"
#include "platform/core/random.h"

namespace Engine::Random {

class IntelligentRandom {
public:
    IntelligentRandom() = delete;

    static constexpr const char* kBadPercents = "The data random is not right, please give total 100 right percents";

    // A weighted pick: draws r from [0, 100) and returns the value of the entry whose percent band holds r (see
    // WeightedPick). An empty list, or a draw past the last band, is an argument error (kBadPercents).
    static int CustomRandom(const std::vector<DataRandom>& dataRandoms);

    // The pick for a given draw: entries are walked in order with a running sum s (single precision, from 0);
    // the first with s <= draw < s + percent wins. If none wins: 0 when s is exactly 100 (only possible with
    // negative percents), else the argument error. Percents above 100 in total never fail; the excess is never
    // reached.
    static int WeightedPick(const std::vector<DataRandom>& dataRandoms, int draw);

    // `numbersNeeds` entries of `values` in random order, each list position at most once. At least one entry
    // must remain: a negative count, or one not below the size, is an out-of-range error.
    template <class T>
    static std::vector<T> GetRandomsNotRepeated(const std::vector<T>& values, int numbersNeeds) {
        std::vector<T> remains;
        return GetRandomsNotRepeated(values, numbersNeeds, remains);
    }
    // The same, and in `remains` the entries not picked, in their order in `values`.
    template <class T>
    static std::vector<T> GetRandomsNotRepeated(const std::vector<T>& values, int numbersNeeds,
                                                std::vector<T>& remains) {
        if (numbersNeeds < 0 || static_cast<std::size_t>(numbersNeeds) >= values.size())
            throw platform::ArgumentOutOfRangeException(
                "numbersNeeds must be at least 0 and below the number of values (" + std::to_string(values.size()) +
                "), got " + std::to_string(numbersNeeds));
        std::vector<T> working = values;
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(numbersNeeds));
        for (int pick = 0; pick < numbersNeeds; ++pick) {
            const int index = platform::Random::Range(0, static_cast<int>(working.size()));
            result.push_back(working[static_cast<std::size_t>(index)]);
            // The first entry equal to the pick goes (with repeated values, not always the picked position).
            working.erase(std::find(working.begin(), working.end(), result.back()));
        }
        remains = std::move(working);
        return result;
    }
    // Variants for a list that may be missing: null is an argument-null error.
    template <class T>
    static std::vector<T> GetRandomsNotRepeated(const std::vector<T>* values, int numbersNeeds) {
        if (!values) throw platform::ArgumentNullException("values");
        return GetRandomsNotRepeated(*values, numbersNeeds);
    }
    template <class T>
    static std::vector<T> GetRandomsNotRepeated(const std::vector<T>* values, int numbersNeeds,
                                                std::vector<T>& remains) {
        if (!values) throw platform::ArgumentNullException("values");
        return GetRandomsNotRepeated(*values, numbersNeeds, remains);
    }

    // Picks one range uniformly, then an integer uniformly from it. An empty list is an out-of-range error.
    static int GetRandomWithField(const std::vector<RandomFieldInfo>& fieldInfos);

    // A float uniformly between -value and value: (u - 0.5) x 2 x value, u uniform in [0, 1].
    static float RandomParabola(float value);
};

}  // namespace Engine::Random
