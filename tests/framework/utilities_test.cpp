// Time control, random picks, the angle fold and shortened counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/math/math.h"
#include "framework/normal/normalization.h"
#include "framework/random/intelligent_random.h"
#include "framework/timer.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace {

using Engine::Random::DataRandom;
using Engine::Random::IntelligentRandom;
using Engine::Random::RandomFieldInfo;

class UtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        // A fixed seed makes the draws the same on each run, so the checks on sets and extremes
        // below cannot pass or fail by chance.
        platform::Random::Seed(7);
    }
    // The time scale is shared static state; left paused, it would carry over into whatever test
    // runs next.
    void TearDown() override { platform::Time::Reset(); }
};

TEST_F(UtilitiesTest, TimerMovesTheTimeScaleAndThePhysicsStepTogether) {
    struct Case {
        const char* name;
        std::function<void()> act;
        float scale;
        float step;
    };
    // The step is 0.02 times the scale: 0.5 gives 0.01 and 0.0001 gives 0.000002. The cases run
    // without a reset in between, so "half" following "slow" also shows that the step is worked
    // out from the base 0.02 and not from the current step.
    const Case cases[] = {
        {"pause", [] { Engine::Timer::PauseGame(); }, 0.0f, 0.0f},
        {"slow", [] { Engine::Timer::PauseSlow(); }, 0.0001f, 0.000002f},
        {"half", [] { Engine::Timer::SetTimeScale(0.5f); }, 0.5f, 0.01f},
        {"pause then continue",
         [] {
             Engine::Timer::PauseGame();
             Engine::Timer::ContinueGame();
         },
         1.0f, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_FLOAT_EQ(platform::Time::TimeScale(), c.scale);
        EXPECT_FLOAT_EQ(platform::Time::FixedDeltaTime(), c.step);
    }
}

TEST_F(UtilitiesTest, WeightedPickFollowsThePercentBandsInOrder) {
    // Each entry is a value and its percentage, laid end to end over the draws 0 to 99: here 0 to
    // 49 give 1 and 50 to 99 give 2.
    const std::vector<DataRandom> halves{{1, 50}, {2, 50}};
    for (int draw = 0; draw < 100; ++draw) {
        EXPECT_EQ(IntelligentRandom::WeightedPick({{7, 100}}, draw), 7);
        EXPECT_EQ(IntelligentRandom::WeightedPick(halves, draw), draw < 50 ? 1 : 2) << draw;
        // The second band would cover 60 to 119, but draws end at 99, so it gets 40 of its 60
        // percent.
        EXPECT_EQ(IntelligentRandom::WeightedPick({{1, 60}, {2, 60}}, draw), draw < 60 ? 1 : 2);  // excess unused
    }
    // The total is not checked up front. A list adding up to 30 still answers for draw 29, the
    // last inside its band, and fails from draw 30 on.
    EXPECT_EQ(IntelligentRandom::WeightedPick({{1, 30}}, 29), 1);
    for (const auto& bad : {std::vector<DataRandom>{{1, 30}}, std::vector<DataRandom>{}}) {
        try {
            IntelligentRandom::WeightedPick(bad, 30);
            FAIL() << "expected an argument error";
        } catch (const platform::ArgumentException& error) {
            EXPECT_STREQ(error.what(), "The data random is not right, please give total 100 right percents");
        }
    }
    // CustomRandom() makes its own draw, so a single band of 100 is used to have one certain
    // answer.
    EXPECT_EQ(IntelligentRandom::CustomRandom({{7, 100}}), 7);
    EXPECT_THROW(IntelligentRandom::CustomRandom({}), platform::ArgumentException);
}

TEST_F(UtilitiesTest, NonRepeatedPicksAreDistinctAndRemainsKeepTheRestInOrder) {
    const std::vector<std::string> values{"a", "b", "c", "d"};
    std::set<std::vector<std::string>> seen;
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> remains;
        const auto picked = IntelligentRandom::GetRandomsNotRepeated(values, 2, remains);
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_NE(picked[0], picked[1]);
        std::vector<std::string> expectedRemains;
        // Built by walking the source list, so the comparison checks the order of the remains as
        // well as their content. It relies on the values being distinct.
        for (const auto& value : values)
            if (std::find(picked.begin(), picked.end(), value) == picked.end()) expectedRemains.push_back(value);
        EXPECT_EQ(remains, expectedRemains);
        seen.insert(picked);
    }
    // Four choices for the first pick times three for the second make 12. The order within a pair
    // counts, since the set holds the picks as vectors.
    EXPECT_EQ(seen.size(), 12u);  // every ordered pair of four turns up

    std::vector<std::string> remains;
    EXPECT_TRUE(IntelligentRandom::GetRandomsNotRepeated(values, 0, remains).empty());
    EXPECT_EQ(remains, values);
    // Asking for as many as there are is refused too: the count has to stay below the size of the
    // list.
    for (int count : {-1, 4, 5}) EXPECT_THROW(IntelligentRandom::GetRandomsNotRepeated(values, count),
                                              platform::ArgumentOutOfRangeException);
    // The cast names the element type, which a bare nullptr would leave undeducible.
    EXPECT_THROW(IntelligentRandom::GetRandomsNotRepeated(static_cast<const std::vector<int>*>(nullptr), 0),
                 platform::ArgumentNullException);
}

TEST_F(UtilitiesTest, FieldPicksStayInsideTheirHalfOpenRanges) {
    std::set<int> seen;
    for (int round = 0; round < 400; ++round)
        seen.insert(IntelligentRandom::GetRandomWithField({RandomFieldInfo(0, 2), RandomFieldInfo(10, 12)}));
    // The upper ends 2 and 12 never appear, and both fields get chosen.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 10, 11}));
    // An empty range answers with its lower end instead of failing.
    EXPECT_EQ(RandomFieldInfo(3, 3).GetRandomValue(), 3);
    EXPECT_THROW(IntelligentRandom::GetRandomWithField({}), platform::ArgumentOutOfRangeException);

    // Both extremes start at 0 and widen with each value. The limits then check that nothing
    // leaves -2 to 2 and that values do come within 0.1 of each end.
    float lowest = 0, highest = 0;
    for (int round = 0; round < 1000; ++round) {
        const float value = IntelligentRandom::RandomParabola(2.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, -2.0f);
    EXPECT_LE(highest, 2.0f);
    EXPECT_LT(lowest, -1.9f);
    EXPECT_GT(highest, 1.9f);
}

// From 180 up, 360 is taken off, so 180 becomes -180 and 359 becomes -1. Angles below 180,
// negative ones included, come back unchanged.
TEST(MathTest, ResetAngleFoldsTheUpperHalfTurnOnly) {
    EXPECT_FLOAT_EQ(Engine::Math::Math::ResetAngle(180.0f), -180.0f);
    EXPECT_FLOAT_EQ(Engine::Math::Math::ResetAngle(359.0f), -1.0f);
    EXPECT_FLOAT_EQ(Engine::Math::Math::ResetAngle(179.9f), 179.9f);
    EXPECT_FLOAT_EQ(Engine::Math::Math::ResetAngle(-10.0f), -10.0f);
}

struct ScoreCase {
    float score;
    const char* format;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; otherwise
// it would show the struct's raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.score << " as " << c.format; }

class NormalizeScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(NormalizeScoreTest, Shortens) {
    const ScoreCase& c = GetParam();
    EXPECT_EQ(Engine::Normal::Normalization::NormalizeScore(c.score, c.format), c.text) << c.score;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, NormalizeScoreTest,
    ::testing::Values(ScoreCase{0, "0.0", "0"}, ScoreCase{999, "0.0", "999"}, ScoreCase{999.5f, "0.0", "1000"},
                      ScoreCase{12.5f, "0.0", "13"}, ScoreCase{-2.5f, "0.0", "-3"}, ScoreCase{-0.4f, "0.0", "0"},
                      ScoreCase{1000, "0.0", "1.0K"}, ScoreCase{1234, "0.0", "1.2K"},
                      ScoreCase{1250, "0.0", "1.3K"},  // an exact binary half still rounds away from zero
                      ScoreCase{1150, "0.0", "1.2K"},  // 1.15 as a float is 1.1499999...
                      ScoreCase{999950, "0.0", "1000.0K"}, ScoreCase{1500000, "0.0", "1.5M"},
                      ScoreCase{2.5e9f, "0.0", "2.5B"}, ScoreCase{1e12f, "0.0", "1.0T"},
                      ScoreCase{3.4e15f, "0.0", "3400.0T"}, ScoreCase{1234, "0", "1K"},
                      ScoreCase{1234, "0.00", "1.23K"}, ScoreCase{1500, "0.#", "1.5K"},
                      ScoreCase{1000, "0.#", "1K"}));

TEST(FormatNumberTest, OddValuesAndUnsupportedPatterns) {
    using Engine::Normal::Normalization;
    EXPECT_EQ(Normalization::FormatNumber(0.06f, "0.0"), "0.1");
    EXPECT_EQ(Normalization::FormatNumber(0.04f, "0.0"), "0.0");
    EXPECT_EQ(Normalization::FormatNumber(9.96f, "0.0"), "10.0");
    // Digits beyond a float's precision are written as zeros, not as the exact binary value, which
    // would begin 33999999.
    EXPECT_EQ(Normalization::FormatNumber(3.4e38f, "0"), "340000000000000000000000000000000000000");
    EXPECT_EQ(Normalization::FormatNumber(std::numeric_limits<float>::infinity(), "0.0"), "Infinity");
    EXPECT_EQ(Normalization::FormatNumber(std::numeric_limits<float>::quiet_NaN(), "0.0"), "NaN");
    EXPECT_THROW(Normalization::FormatNumber(1, "0,0"), platform::ArgumentException);
    EXPECT_THROW(Normalization::FormatNumber(1, "0.0%"), platform::ArgumentException);
}

}  // namespace
