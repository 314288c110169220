// Internal asserts stop the program at the broken invariant, naming it and its place, in every build.
#include <gtest/gtest.h>

#include "platform/core/assert.h"

namespace {

TEST(AssertDeathTest, AFailedAssertNamesTheExpressionTheMessageAndThePlace) {
    const int slots = 2;
    EXPECT_DEATH(GRIPLING_ASSERT(slots > 3), "assert_test.cpp:[0-9]+: assertion 'slots > 3' failed");
    EXPECT_DEATH(GRIPLING_ASSERT_MESSAGE(slots == 0, "slots leaked"), "assertion 'slots == 0' failed: slots leaked");
}

TEST(AssertDeathTest, AHoldingAssertDoesNothing) {
    int evaluated = 0;
    GRIPLING_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);  // evaluated once, also in release builds
}

}  // namespace
