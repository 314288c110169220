// The seeded random source: same seed, same numbers; ranges and shapes as documented.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace {

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    platform::Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(platform::Random::Range(0, 1000));
    platform::Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(platform::Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    platform::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = platform::Random::Range(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LT(value, 3);
        seen.insert(value);
        const float unit = platform::Random::Value();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
        EXPECT_LE(glm::length(platform::Random::InsideUnitCircle()), 1.0f);
        EXPECT_LE(glm::length(platform::Random::InsideUnitSphere()), 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u);  // every value of [-2, 3) comes up
    EXPECT_EQ(platform::Random::Range(5, 5), 5);
    EXPECT_EQ(platform::Random::Range(9, 2), 9);
}

}  // namespace
