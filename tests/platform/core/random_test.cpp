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

// Points are drawn coordinate by coordinate, last coordinate first, on every compiler (a run replays the same
// on the desktop and in the browser): the first point inside is made of the first draws that land inside.
TEST(RandomTest, PointsTakeTheirCoordinatesFromTheDrawsLastCoordinateFirst) {
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        platform::Random::Seed(seed);
        float y = 0, x = 0;
        do {
            y = platform::Random::Range(-1.0f, 1.0f);
            x = platform::Random::Range(-1.0f, 1.0f);
        } while (x * x + y * y > 1.0f);
        platform::Random::Seed(seed);
        const platform::Vector2 circle = platform::Random::InsideUnitCircle();
        EXPECT_EQ(circle.x, x) << "seed " << seed;
        EXPECT_EQ(circle.y, y) << "seed " << seed;

        platform::Random::Seed(seed);
        float z = 0;
        do {
            z = platform::Random::Range(-1.0f, 1.0f);
            y = platform::Random::Range(-1.0f, 1.0f);
            x = platform::Random::Range(-1.0f, 1.0f);
        } while (x * x + y * y + z * z > 1.0f);
        platform::Random::Seed(seed);
        const platform::Vector3 sphere = platform::Random::InsideUnitSphere();
        EXPECT_EQ(sphere.x, x) << "seed " << seed;
        EXPECT_EQ(sphere.y, y) << "seed " << seed;
        EXPECT_EQ(sphere.z, z) << "seed " << seed;
    }
}

}  // namespace
